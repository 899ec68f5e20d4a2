// An odds file. The first line is the filter, the second the search criteria, the third a column to read;
// the rest is the file, in code page 932.
#include "family/text_table.h"
#include "platform/runtime/cp932.h"
#include "platform/runtime/error.h"
#include "tests/fuzz/fuzz_input.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zq;
    const QString& home = fuzz::temporaryHome();
    fuzz::Input input(data, size);
    const QString filter = cp932::decode(input.line());
    const QString criteria = cp932::decode(input.line());
    const QString column = cp932::decode(input.line());

    QFile file(home + "/odds.txt");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(input.rest()) != input.rest().size())
        fuzz::fail("the file could not be written");
    file.close();

    OwTextTable table;
    try {
        if (!table.OpenFile(home + "/odds.txt", filter))
            fuzz::fail("a file that exists was not found");
    } catch (const Error& error) {
        if (error.number() != errors::TypeMismatch)
            fuzz::fail("a malformed file failed with another error than 13");
        return 0;
    }
    try {
        TextRecordSet& rows = table.Recordset();
        rows.FindFirst(criteria);
        if (!rows.atEnd())
            (void)rows.value(column).size();
    } catch (const Error&) {
    }
    return 0;
}
