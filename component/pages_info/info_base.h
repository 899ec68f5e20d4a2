#pragma once

#include "component/facade/page.h"
#include "component/pages_info/race_key.h"

namespace zq::wagerlink {

// Turns a kind of page into the site's code for it.
class clsOddsPage : public Object {
    ZQ_AUTOMATION_CLASS(clsOddsPage)

public:
    OddsPage enmOddsPage = odpsAnother;

    // odpsNothing stands for the stored kind, and is replaced by it.
    QString changeEnmtoString(OddsPage& kind) const;
};

// The navigation that the pages of the information site share. Their forms carry a function code in the
// element "g" and a race key in "s".
class pageInfoBase : public Page {
    ZQ_AUTOMATION_CLASS(pageInfoBase)

public:
    // Also notes the meeting and the race that are shown at this moment.
    void setDocument(const Ref<Object>& browser) override;

    // 0 when the page does not tell.
    std::int32_t HorseNum() const;

private:
    bool GetKaisai();
    bool setOddsPage(OddsPage& kind) const;

    const Ref<clsOddsPage> m_kinds = make<clsOddsPage>();
    MeetingCodes m_meeting;
    std::int32_t m_race = 0;
};

// A page that leaves the shared members to a pageInfoBase of its own.
class InfoPage : public Page {
public:
    void setDocument(const Ref<Object>& browser) override;

    pageInfoBase& base() const { return *m_base; }

private:
    const Ref<pageInfoBase> m_base = make<pageInfoBase>();
};

// ---- For member lists ----

bool btnRenew(const Document& page);

// The members of those names, as pageInfoBase declares and answers them.
Members fromBase(std::initializer_list<const char*> names);
// For the pages that declare their HorseNum as a Variant.
Member untypedHorseNumMember();

// The groups that open and close the lists of the odds pages, and the one of pages without a race choice.
Members raceNavigationMembers();
Members raceFactMembers();
Members plainNavigationMembers();

} // namespace zq::wagerlink
