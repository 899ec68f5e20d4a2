/*
 * Gives tests a home folder of their own, readable failure output, recorded message boxes and a
 * way to wait while events run. TemporaryHome points ZQ_HOME and the current folder at a fresh
 * folder and puts the former values back at its end, so homes that overlap must end in reverse
 * order.
 */
#include "tests/support/support.h"

#include "platform/runtime/cp932.h"
#include "platform/system/files.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

// Without this, GoogleTest would print a string as a container, one character after another.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << testing::PrintToString(bytes.toStdString());
}

std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}

namespace zq::test {

TemporaryHome::TemporaryHome() : m_formerHome(qgetenv("ZQ_HOME")), m_formerFolder(QDir::currentPath())
{
    if (!m_folder.isValid())
        throw Error(errors::FileAccess, m_folder.errorString());
    qputenv("ZQ_HOME", QFile::encodeName(path()));
    QDir::setCurrent(path());
}

TemporaryHome::~TemporaryHome()
{
    // This body runs before m_folder is destroyed, so the process has left the folder by the time
    // it is deleted.
    QDir::setCurrent(m_formerFolder);
    qputenv("ZQ_HOME", m_formerHome);
}

QString TemporaryHome::path(const QString& name) const
{
    return name.isEmpty() ? m_folder.path() : m_folder.filePath(name);
}

QString TemporaryHome::writeBytes(const QString& name, const QByteArray& content) const
{
    QDir().mkpath(QFileInfo(path(name)).path());
    replaceFile(path(name), content);
    return path(name);
}

QString TemporaryHome::writeText(const QString& name, const QString& text) const
{
    return writeBytes(name, cp932::encode(text));
}

QString TemporaryHome::writeScript(const QString& name, const QString& shellCommands) const
{
    writeBytes(name, "#!/bin/sh\n" + shellCommands.toUtf8() + '\n');
    QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path(name);
}

QString TemporaryHome::readText(const QString& name) const
{
    return QFileInfo::exists(path(name)) ? cp932::decode(readFile(path(name))) : QString();
}

QByteArray TemporaryHome::md5Of(const QString& name) const
{
    QFile file(path(name));
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!QFileInfo(file).isFile())
        return "no regular file";
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result().toHex() : QByteArray();
}

QStringList TemporaryHome::logLines(const QString& name) const
{
    QStringList lines = readText(name).split("\r\n", Qt::SkipEmptyParts);
    // The first three tab-separated fields are dropped: a line with the fields a, b, c, p, ERROR,
    // 9, x becomes p|ERROR|9|x.
    for (QString& line : lines)
        line = line.section(u'\t', 3).replace(u'\t', u'|');
    return lines;
}

QStringList RecordedMessageBoxes::texts() const
{
    QStringList all;
    for (const Message& message : shown)
        all.append(message.text);
    return all;
}

Answer RecordedMessageBoxes::present(const Message& message)
{
    // Stored before answer runs, so that an answer function already finds this message in shown.
    shown.append(message);
    return answer(message);
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience)
{
    // Not QTest::qWaitFor: it sleeps between events, and the browser needs a hundred of them for a page.
    const QDeadlineTimer deadline(patience);
    QTimer lookAgain;
    // processEvents blocks until an event comes, so this timer wakes it every 5 ms to look at the
    // deadline and at conditions that raise no event, such as a file that appears.
    lookAgain.start(5);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Outside an event loop, processEvents does not free objects given to deleteLater, so they
        // are deleted here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace zq::test
