/*
 * Puts together the member lists of pages without readers of their own: popularity odds get race
 * navigation and race facts, notices and changes only the plain navigation.
 */
#include "component/pages_info/navigation_pages.h"

namespace zq::wagerlink {

Members pageInfoOddsUmaRenNinki::members()
{
    return {raceNavigationMembers(), raceFactMembers()};
}

Members pageInfoOddsUmaTanNinki::members()
{
    return {raceNavigationMembers(), raceFactMembers()};
}

Members pageInfoOddsTrioNinki::members()
{
    return {raceNavigationMembers(), raceFactMembers()};
}

Members pageInfoInfo::members()
{
    return plainNavigationMembers();
}

Members pageInfoChangeInfo::members()
{
    return plainNavigationMembers();
}

} // namespace zq::wagerlink
