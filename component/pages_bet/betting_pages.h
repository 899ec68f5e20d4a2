#pragma once

#include "component/facade/page.h"

// The pages on the way of a bet, in their order.
namespace zq::wagerlink {

class pageBetMenu : public Page {
    ZQ_AUTOMATION_CLASS(pageBetMenu)

private:
    bool PrepareKaisaiData(bool withRaces);

    Ref<Collection> m_colKaisai = make<Collection>();
};

class pageBetInput : public Page {
    ZQ_AUTOMATION_CLASS(pageBetInput)
};

class pageBetConfirm : public PageWithCredentials {
    ZQ_AUTOMATION_CLASS(pageBetConfirm)

private:
    bool setIDPass(const Document& page);
    bool btnBetting(const Document& page);
    bool prcBetting(const Document& page);
};

class pageBetResult : public Page {
    ZQ_AUTOMATION_CLASS(pageBetResult)
};

} // namespace zq::wagerlink
