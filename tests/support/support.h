#pragma once

#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/system/message_box.h"

#include <QList>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
std::ostream& operator<<(std::ostream& out, const QString& text);

namespace zq::test {

// A whole machine for one test: ZQ_HOME and the current folder are a fresh folder while the object lives.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();

    QString path(const QString& name = {}) const;
    // Folders are made as needed. Texts are in code page 932.
    QString writeBytes(const QString& name, const QByteArray& content) const;
    QString writeText(const QString& name, const QString& text) const;
    QString writeScript(const QString& name, const QString& shellCommands) const;
    // Empty for a missing file.
    QString readText(const QString& name) const;

    // Each line of a log as "procedure|kind|number|description".
    QStringList logLines(const QString& name = "Zq.log") const;
    // Of a file's content, read without opening anything that is not a regular file.
    QByteArray md5Of(const QString& name) const;

private:
    QTemporaryDir m_folder;
    QByteArray m_formerHome;
    QString m_formerFolder;
};

// Keeps the messages instead of showing them.
class RecordedMessageBoxes final : public MessageBoxes {
public:
    using MessageBoxes::MessageBoxes;

    QStringList texts() const;

    QList<Message> shown;
    std::function<Answer(const Message&)> answer = [](const Message&) { return Answer::Ok; };

private:
    Answer present(const Message& message) override;
};

// Processes events until the condition holds; false if it does not in time.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds patience = std::chrono::seconds(30));

// The number of the Error that the call fails with; 0 if it succeeds.
template <typename Call>
int errorOf(Call&& call)
{
    try {
        call();
    } catch (const Error& error) {
        return error.number();
    }
    return 0;
}

} // namespace zq::test
