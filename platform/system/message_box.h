#pragma once

#include <QList>
#include <QString>

class QMessageBox;

namespace zq {

struct Message {
    enum class Icon { None, Information, Question, Warning, Critical };
    enum class Buttons { Ok, OkCancel, YesNo };

    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QString caption;          // the program's title when empty
    bool systemModal = false; // above the windows of other programs too
    // Enter gives the cautious answer, not the first, where the first would do what cannot be undone.
    bool cautiousDefault = false;
};

enum class Answer { Ok, Cancel, Yes, No };

// Every message box passes through here, so that a test can read and answer it.
class MessageBoxes {
public:
    explicit MessageBoxes(QString programTitle) : m_programTitle(std::move(programTitle)) {}
    virtual ~MessageBoxes() = default;

    const QString& programTitle() const { return m_programTitle; }
    Answer show(Message message);

    // A timer that fires while this holds is interrupting whatever showed the box.
    bool isAnyOpen() const { return m_openCount > 0; }
    // Answers the open boxes as their close box would. Their callers go on once the present event is over.
    virtual void dismissAll() {}

private:
    virtual Answer present(const Message& message) = 0;

    QString m_programTitle;
    int m_openCount = 0;
};

// The real ones. Timers keep running while a box is open.
class DialogMessageBoxes final : public MessageBoxes {
public:
    using MessageBoxes::MessageBoxes;

    void dismissAll() override;

private:
    Answer present(const Message& message) override;

    QList<QMessageBox*> m_open;
};

// For a program without a screen, where nobody could answer a box: each gets its cautious choice at once,
// and its text goes to standard error.
class UnseenMessageBoxes final : public MessageBoxes {
public:
    using MessageBoxes::MessageBoxes;

private:
    Answer present(const Message& message) override;
};

} // namespace zq
