// An INI file as another program may have left it. The first line names "section|key|value" to read and
// write; the rest is the file.
#include "platform/runtime/cp932.h"
#include "platform/runtime/error.h"
#include "platform/system/ini_file.h"
#include "tests/fuzz/fuzz_input.h"

#include <QFile>

namespace {

// Line endings do not count, nor does the empty piece after a final line break: "a\r\nb\n" gives a
// and b.
QList<QByteArray> linesOf(const QByteArray& content)
{
    QList<QByteArray> lines = content.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A value that a reader gives back exactly as it was written.
bool comesBackWhole(const QString& value)
{
    const QByteArray bytes = zq::cp932::encode(value);
    const bool quoted =
        bytes.size() >= 2 && bytes.front() == bytes.back() && (bytes.front() == '"' || bytes.front() == '\'');
    // Rules out what reading would change: more than 127 bytes, blanks at the ends, a matching
    // pair of quotes, and characters that code page 932 lacks.
    return bytes.size() <= 127 && bytes == bytes.trimmed() && !quoted && zq::cp932::decode(bytes) == value &&
           !value.contains(QChar(0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zq;
    // The first call sets ZQ_HOME, so it must come before the IniFile, which finds fuzz.ini there
    // although its name is given in capitals.
    const QString& home = fuzz::temporaryHome();
    fuzz::Input input(data, size);
    // Fields that the line lacks come out empty.
    const QStringList names = cp932::decode(input.line()).split(u'|');
    const QString section = names.value(0);
    const QString key = names.value(1);
    const QString value = names.value(2);

    QFile file(home + "/fuzz.ini");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(input.rest()) != input.rest().size())
        fuzz::fail("the file could not be written");
    file.close();

    const IniFile ini("FUZZ.INI");
    if (cp932::width(ini.text(section, key)) > 127)
        fuzz::fail("a value read longer than the other programs read it");
    // The result does not matter, but an error thrown here would end the run.
    ini.number(section, key, 7);
    try {
        ini.write(section, key, value);
    } catch (const Error& error) {
        // InvalidCall is the accepted refusal of a text that cannot be written; there is then no
        // result to check.
        if (error.number() != errors::InvalidCall)
            fuzz::fail("a write failed for another reason than its text");
        return 0;
    }

    const QString trimmedKey = key.trimmed();
    // With such a first character the written line could be taken for a section or a comment, so
    // reading back is not demanded.
    const bool plainName = !section.trimmed().startsWith(u'[') && !trimmedKey.startsWith(u';') &&
                           !trimmedKey.startsWith(u'[') && comesBackWhole(section) && comesBackWhole(key);
    if (plainName && comesBackWhole(value) && ini.text(section, key) != value)
        fuzz::fail("a written value does not read back");

    // The write changes one line or adds up to two; every other line stays.
    QFile written(home + "/fuzz.ini");
    if (!written.open(QIODevice::ReadOnly))
        fuzz::fail("the written file cannot be read");
    QList<QByteArray> after = linesOf(written.readAll());
    int lost = 0;
    for (const QByteArray& line : linesOf(input.rest())) {
        // A matched line is struck off, so equal lines must each be found again. With a, a, b
        // before and a, c, b after, one is lost.
        if (const qsizetype found = after.indexOf(line); found >= 0)
            after.removeAt(found);
        else
            ++lost;
    }
    // The one loss allowed is the line whose value was replaced.
    if (lost > 1)
        fuzz::fail("a write lost lines that it did not change");
    return 0;
}
