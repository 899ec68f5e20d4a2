#pragma once

#include "component/facade/page.h"
#include "component/pages_info/race_key.h"

namespace zq::wagerlink {

class pageInfoLogin : public PageWithCredentials {
    ZQ_AUTOMATION_CLASS(pageInfoLogin)

private:
    bool enterInetId(bool submit) const;
};

// Every button of the menu stands in a form of its own, with a function code in "g" and a race key in "s".
class pageInfoMenu : public Page {
    ZQ_AUTOMATION_CLASS(pageInfoMenu)

public:
    // Also lists the meetings and notes the one that is shown.
    void setDocument(const Ref<Object>& browser) override;

private:
    // By race number, from 1 to 12.
    class RaceFlags {
    public:
        // Fails with error 9 for another number.
        void set(std::int32_t race) { m_flags.at(race) = true; }
        bool has(std::int32_t race) const { return race >= 1 && m_flags.items.value(race - 1); }

    private:
        BooleanArray m_flags{1, QList<bool>(12)};
    };

    void prepareKaisaiList();
    bool GetKaisai(const Document& menu);
    std::int32_t getRaceNum(const Document& menu);
    bool prepareRaceEnable(const Document& menu);
    bool prepareRaceResultEnable(const Document& menu);

    Ref<Collection> m_meetings = make<Collection>();
    MeetingCodes m_meeting;
    RaceFlags m_cards;
    RaceFlags m_results;
    RaceFlags m_weights;
};

} // namespace zq::wagerlink
