#include "component/typelib/library.h"

#include "component/facade/error_check.h"
#include "component/facade/wagerlink.h"
#include "component/pages_bet/bet_data.h"
#include "component/pages_bet/betting_pages.h"
#include "component/pages_bet/inquiry_pages.h"
#include "component/pages_bet/labels.h"
#include "component/pages_bet/login_pages.h"
#include "component/pages_bet/meetings.h"

namespace zq::wagerlink {
namespace {

std::vector<const ClassInfo*> creatableClasses()
{
    return {
        // the facade
        &clsWagerlink::staticClass(), &clsPersonalData::staticClass(), &errorcheck::staticClass(),

        // the betting site
        &pageBetLogin::staticClass(), &pageBetInfo::staticClass(), &pageBetMenu::staticClass(),
        &pageBetInput::staticClass(), &pageBetConfirm::staticClass(), &pageBetResult::staticClass(),
        &pageInqLogin::staticClass(), &pageInqMenu::staticClass(), &pageInqBalance::staticClass(),
        &pageInqBetNo::staticClass(), &pageInqBetResult::staticClass(), &pageDojoMenu::staticClass(),
        &clsJouYoubi::staticClass(), &clsUmaKumi::staticClass(), &clsSikiBetsu::staticClass(),
        &clsKaisaibiInfo::staticClass(), &clsRaceInfo::staticClass(), &clsBalance::staticClass(),
        &clsBetNo::staticClass(), &clsBetData::staticClass(),

        // the information site
    };
}

} // namespace

const TypeLibrary& typeLibrary()
{
    static const TypeLibrary library{"ZqWagerlink", "7.1", creatableClasses(), enumerations()};
    return library;
}

} // namespace zq::wagerlink
