#pragma once

#include "component/pages_info/info_base.h"

// Pages that are driven but not read: the lists of odds by popularity, the notices and the changes.
namespace zq::wagerlink {

class pageInfoOddsUmaRenNinki : public InfoPage {
    ZQ_AUTOMATION_CLASS(pageInfoOddsUmaRenNinki)
};

class pageInfoOddsUmaTanNinki : public InfoPage {
    ZQ_AUTOMATION_CLASS(pageInfoOddsUmaTanNinki)
};

class pageInfoOddsTrioNinki : public InfoPage {
    ZQ_AUTOMATION_CLASS(pageInfoOddsTrioNinki)
};

class pageInfoInfo : public InfoPage {
    ZQ_AUTOMATION_CLASS(pageInfoInfo)
};

class pageInfoChangeInfo : public InfoPage {
    ZQ_AUTOMATION_CLASS(pageInfoChangeInfo)
};

} // namespace zq::wagerlink
