// A bet record as the inquiry pages show it: decoding never fails, whatever the site sends.
#include "component/pages_bet/bet_data.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zq::wagerlink;
    const QString record =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto bet = make<clsBetData>();
    try {
        bet->setBetData(record);
    } catch (...) {
        zq::fuzz::fail("decoding a bet record raised an error");
    }
    return 0;
}
