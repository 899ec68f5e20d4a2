// The scripts of the bet menu and of the receipts, which code meeting days, races and bets. They may fail
// with a numbered error, which the facade traps, but nothing worse.
#include "component/pages_bet/meetings.h"
#include "component/pages_bet/receipt.h"
#include "platform/runtime/error.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zq::wagerlink;
    const QString script =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const auto days = make<Collection>();
        readMeetings(script, true, *days);
    } catch (const zq::Error&) {
    }
    try {
        const auto receipt = make<clsBetNo>();
        if (clsBetNo::holdsBets(script))
            receipt->readBets(script);
    } catch (const zq::Error&) {
    }
    return 0;
}
