#pragma once

#include <QJsonObject>
#include <QStringList>

namespace zq::demo {

// The active window of another program, seen through the probe and worked with the screen's pointer.
// Controls go by their product names, such as "cmdBet"; each member waits until its control is shown.
class RemoteWindow {
public:
    explicit RemoteWindow(const QString& name);

    // For the program's command line.
    QStringList probeArguments() const;

    void press(const QString& button) const;
    void clickCell(const QString& grid, const QString& text) const;
    int rowCount(const QString& grid) const;
    QList<QStringList> rows(const QString& grid) const;

private:
    QJsonObject description() const;
    QJsonObject control(const QString& name) const;
    void click(const QJsonValue& target) const;

    QString m_file;
};

} // namespace zq::demo
