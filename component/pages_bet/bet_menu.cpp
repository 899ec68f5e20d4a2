#include "component/pages_bet/betting_pages.h"

#include "component/pages_bet/meetings.h"

namespace zq::wagerlink {
namespace {

bool btnGoBetInput(const Document& page)
{
    return Document::submit(
        page.forms().where([](const Node& form) { return form.name().toUpper() == u"FORM0"; }));
}

bool btnEnd(const Document& page)
{
    return page.submitFormsWithButton(u"  終 了  ");
}

} // namespace

Members pageBetMenu::members()
{
    return {
        setDocumentMember(),
        method("btnGoBetInput", onDocument(btnGoBetInput)),
        method("btnEnd", onDocument(btnEnd)),
        method("PrepareKaisaiData", &Self::PrepareKaisaiData, {{"blnGetRaceInfo", true}}),
        get("colKaisai", &Self::m_colKaisai),
    };
}

bool pageBetMenu::PrepareKaisaiData(bool withRaces)
{
    m_colKaisai = make<Collection>();
    return withDocument([&](const Document& page) {
        bool found = false;
        for (const Node& script : page.scripts())
            found |= readMeetings(script.text(), withRaces, *m_colKaisai);
        return found;
    });
}

} // namespace zq::wagerlink
