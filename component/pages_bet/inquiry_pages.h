#pragma once

#include "component/facade/page.h"
#include "component/pages_bet/balance.h"
#include "component/pages_bet/receipt.h"

namespace zq::wagerlink {

class pageInqMenu : public Page {
    ZQ_AUTOMATION_CLASS(pageInqMenu)
};

class pageInqBalance : public Page {
    ZQ_AUTOMATION_CLASS(pageInqBalance)

private:
    bool PrepareData();

    Ref<clsBalance> m_Balance = make<clsBalance>();
};

// The list of today's or yesterday's receipts.
class pageInqBetNo : public Page {
    ZQ_AUTOMATION_CLASS(pageInqBetNo)

private:
    bool PrepareData();

    Ref<Collection> m_BetNos = make<Collection>();
};

// The contents of one receipt.
class pageInqBetResult : public Page {
    ZQ_AUTOMATION_CLASS(pageInqBetResult)

public:
    void setDocument(const Ref<Object>& browser) override;

private:
    bool PrepareData();

    Ref<clsBetNo> m_objBetNo = make<clsBetNo>();
};

} // namespace zq::wagerlink
