/*
 * Puts together the component's type library: its name, its version, the classes and the
 * enumerations. The classes come from the list below and the enumerations from enumerations(). The
 * includes are there because each class must be fully declared before its staticClass() can be
 * called.
 */
#include "component/typelib/library.h"

#include "component/facade/error_check.h"
#include "component/facade/wagerlink.h"
#include "component/pages_bet/bet_data.h"
#include "component/pages_bet/betting_pages.h"
#include "component/pages_bet/inquiry_pages.h"
#include "component/pages_bet/labels.h"
#include "component/pages_bet/login_pages.h"
#include "component/pages_bet/meetings.h"
#include "component/pages_info/horses.h"
#include "component/pages_info/info_menu.h"
#include "component/pages_info/navigation_pages.h"
#include "component/pages_info/odds_pages.h"
#include "component/pages_info/payouts.h"
#include "component/pages_info/race_pages.h"

namespace zq::wagerlink {
namespace {

// The library gets its classes from this list alone, so a new class has to be entered here besides
// being declared with its members. The list holds addresses of the class descriptions, not copies,
// so those must live as long as the library does.
std::vector<const ClassInfo*> creatableClasses()
{
    return {
        // the facade
        &clsWagerlink::staticClass(),
        &clsPersonalData::staticClass(),
        &errorcheck::staticClass(),

        // the betting site
        &pageBetLogin::staticClass(),
        &pageBetInfo::staticClass(),
        &pageBetMenu::staticClass(),
        &pageBetInput::staticClass(),
        &pageBetConfirm::staticClass(),
        &pageBetResult::staticClass(),
        &pageInqLogin::staticClass(),
        &pageInqMenu::staticClass(),
        &pageInqBalance::staticClass(),
        &pageInqBetNo::staticClass(),
        &pageInqBetResult::staticClass(),
        &pageDojoMenu::staticClass(),
        &clsJouYoubi::staticClass(),
        &clsUmaKumi::staticClass(),
        &clsSikiBetsu::staticClass(),
        &clsKaisaibiInfo::staticClass(),
        &clsRaceInfo::staticClass(),
        &clsBalance::staticClass(),
        &clsBetNo::staticClass(),
        &clsBetData::staticClass(),

        // the information site
        &pageInfoLogin::staticClass(),
        &pageInfoMenu::staticClass(),
        &pageInfoBase::staticClass(),
        &pageInfoInfo::staticClass(),
        &pageInfoChangeInfo::staticClass(),
        &pageInfoRaceCard::staticClass(),
        &pageInfoPayBack::staticClass(),
        &pageInfoRaceResult::staticClass(),
        &pageInfoOddsWPB::staticClass(),
        &pageInfoOddsUmaRen::staticClass(),
        &pageInfoOddsUmaRenNinki::staticClass(),
        &pageInfoOddsUmaTan::staticClass(),
        &pageInfoOddsUmaTanNinki::staticClass(),
        &pageInfoOddsWide::staticClass(),
        &pageInfoOddsTrio::staticClass(),
        &pageInfoOddsTrioNinki::staticClass(),
        &pageInfoOddsTrifecta::staticClass(),
        &clsOddsPage::staticClass(),
        &clsOdds::staticClass(),
        &colOdds::staticClass(),
        &clsHorseCard::staticClass(),
        &clsHorseResult::staticClass(),
        &clsPayBackRace::staticClass(),
        &clsPayBack::staticClass(),
    };
}

} // namespace

const TypeLibrary& typeLibrary()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The language lets one thread build it while others wait. Building it on demand
    // also keeps the staticClass() calls out of the start-up of this file's globals, whose order
    // across files is not fixed.
    static const TypeLibrary library{"ZqWagerlink", "7.1", creatableClasses(), enumerations()};
    return library;
}

} // namespace zq::wagerlink
