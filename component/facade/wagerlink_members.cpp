/*
 * Lays out the tables through which a host reaches the facade: its members and its events. Some
 * entries work on the facade's own state, browser, window or race runs, while those given by name
 * alone are passed on to the object that serves the current page. Assigned addresses and
 * credentials go into records that outlast a page. Entries that ask for a new attempt also arm the
 * login steps again, and a whole-race run started here reports its end through an event.
 */
#include "component/facade/forwarding.h"
#include "component/facade/messages.h"
#include "component/facade/wagerlink.h"

namespace zq::wagerlink {
namespace {

// Shorthands for declaring parameters. The argument is the name alone, or a braced pair such as
// {"blnValue", true} that adds the value taken when the host leaves the argument out.
constexpr auto text = typed<QString>;
constexpr auto number = typed<std::int32_t>;
constexpr auto flag = typed<bool>;

// Waits by processing messages instead of blocking the thread, so other work of the facade can run
// before this returns.
void fsleep(std::int32_t seconds)
{
    // Zero or a negative count returns at once, without handling even the messages already
    // pending.
    if (seconds > 0)
        processMessages(std::chrono::seconds(seconds));
}

} // namespace

// Hosts rely on this order.
Members clsWagerlink::members()
{
    using enum frmBrowser::Measure;

    // Write-only: no host can read a credential back.
    const auto credential = [](const char* name, QString clsPersonalData::*field) {
        // The value is written into the one credentials record that the facade holds for its whole
        // life, so whoever shares that record sees the change without being told.
        return let(name, [field](Self& self, const QString& value) { (*self.m_credentials).*field = value; });
    };
    // What the host asks for itself is a new attempt, in which we may take the login steps again.
    const auto newAttempt = [](Members members) {
        // Only the first entry of the list is wrapped, which suffices for the single-entry members
        // given here. The steps are armed after the call, so a disarming during it is undone. They
        // are armed whatever the answer, even false, but a call that throws leaves them as they
        // were.
        auto& run = members.front().run;
        // The capture copies the former function before the assignment replaces it. Captured by
        // reference, the wrapper would call itself without end.
        run = [run](Object& facade, std::span<Variant> arguments) {
            Variant answer = run(facade, arguments);
            dynamic_cast<Self&>(facade).m_armed = {};
            return answer;
        };
        return members;
    };
    // An address that the host assigns is trusted from then on; one that Navigate stores is not.
    const auto address = [](const char* name, QString Self::*field, TrustedSites::Chosen chosen) {
        // Makes two entries under one name, the reading and the assignment. Assigning
        // strBetLoginUrl, for example, stores the text in m_strBetLoginUrl and then records it in
        // the trusted table as BetLoginUrl; reading touches only the field.
        return Members{get(name, field), let(name, [=](Self& self, const QString& value) {
                           self.*field = value;
                           self.m_trusted->choose(chosen, value);
                       })};
    };
    // Acts on the browser as it is at the time of the call, so it needs no recognised page. The
    // commands that lead to a page are wrapped in newAttempt below; btnStop is not, as it asks for
    // none.
    const auto browserCommand = [](const char* name, void (Browser::*action)()) {
        return method(name, [action](Self& self) { (self.browser().*action)(); });
    };

    // An entry put in or moved shifts those after it, and each address takes two places. Where
    // answeredBy is given, the page knows the member by another name: setBetConfilm_IDPass reaches
    // setIDPass of pageBetConfirm. failingWith sets what the host gets on failure, such as -1 for
    // GetPivotHorse. OddsTrioAll and OddsTrifAll come from the runs and not from the page, so they
    // can be read while a run is still adding to them and after the browser has moved on.
    return {
        address("strUrl", &Self::m_strUrl, TrustedSites::Chosen::Url),
        address("strBetLoginUrl", &Self::m_strBetLoginUrl, TrustedSites::Chosen::BetLoginUrl),
        address("strInfoLoginUrl", &Self::m_strInfoLoginUrl, TrustedSites::Chosen::InfoLoginUrl),
        credential("INET_ID", &clsPersonalData::INET_ID),
        credential("PAT_MEMBER_NO", &clsPersonalData::PAT_MEMBER_NO),
        credential("PASS_NO", &clsPersonalData::PASS_NO),
        credential("P_ARS_NO_ID", &clsPersonalData::P_ARS_NO_ID),
        get("state", &Self::m_locationName),
        get("PGstate", &Self::m_pageState),
        get("busy", [](Self& self) { return self.browser().busy(); }),
        method("Navigate", &Self::Navigate, {{"URL", ""}}),
        method("Navigate_BetLogin", &Self::Navigate_BetLogin),
        method("Navigate_InfoLogin", &Self::Navigate_InfoLogin),

        newAttempt(command("btnlogin")),
        command("btnGoBetInput"),
        command("btnGoBetMenu"),
        command("btnEnd"),
        method("btnGoInqLogin", &Self::btnGoInqLogin),
        command("setJou", {text("strJouCD"), text("strYoubi")}),
        command("setRace", {number("lngRace")}),
        command("setSikiBetsu", {typed<SikiBetsu>("emnSikiBetsu")}),
        command("setUmaKumi", {typed<UmaKumi>("emnUmaKumi")}),
        command("setUmaNo", {number("lngUmaNo"), typed<UmaSiteiGyo>({"enmUmaSiteiGyo", usg1})}),
        command("setMulti", {flag({"blnValue", true})}),
        command("setMaisuu", {number("lngMaisuu")}),
        command("setKaime"),
        command("btnGoBetConfirm"),
        command("PrepareData"),
        method("BetConfPackage", &Self::BetConfPackage, {"lngKingaku"}),
        command("btnBetting"),
        command("prcBetting"),
        command("setBetConfilm_IDPass").answeredBy("setIDPass"),
        command("setIDPass"),
        command("setBetConfilm_Kingaku", {number("lngKingaku")}),
        command("btnRetry"),

        command("setKaisaiJou", {text("strJouCD"), text("strNenKaiNiti")}),
        command("setJouNenKaiNiti", {text("strJouNenKaiNiti")}),
        command("btnJouFix"),
        command<Variant>("btnInformation"),
        command("btnRaceResult", {number("lngRaceNo")}),
        command("btnPayBack"),
        command("btnOK"),
        command("btnRaceCard", {number("lngRaceNo")}),
        command("btnOdds", {number("lngRaceNo")}),
        command("setOddsPage", {typed<OddsPage>("enmOddsPage")}),
        command("btnRaceOPageFix"),
        command("btnGoInfoMenu"),
        command("btnRenew"),
        record("OddsWin", "colOdds"),
        record("OddsPlace", "colOdds"),
        record("OddsWakuRen", "colOdds"),
        record("OddsUmaRen", "colOdds"),
        record("OddsUmaTan", "colOdds"),
        record("OddsWide", "colOdds"),
        record("OddsTrio", "colOdds"),
        record("OddsTrif", "colOdds"),
        get("OddsTrioAll", [](Self& self) { return self.m_trios.odds(); }),
        get("GetTrioAllBusy", [](Self& self) { return self.m_trios.busy(); }),
        get("OddsTrifAll", [](Self& self) { return self.m_trifectas.odds(); }),
        get("GetTrifAllBusy", [](Self& self) { return self.m_trifectas.busy(); }),
        record("PayBackRaces", "Collection").failingWith(std::nullopt),
        record("HorseResults", "Collection"),
        command("setPivotHorse", {number("lngHorseNo"), flag({"blnFix", false})}),
        command("btnPivotHorseFix"),
        command<std::int32_t>("GetPivotHorse").failingWith(-1),

        method("frmShow", [](Self& self) { self.window().show(); }),
        method("frmHide", [](Self& self) { self.window().hide(); }),
        method("frmFocus", [](Self& self) { self.window().setFocus(); }),
        record("colKaisai", "Collection"),
        command("PrepareKaisaiData", {flag({"blnGetRaceInfo", true})}),
        method("PrepareTrioOddsAllData",
               [](Self& self) { return self.startRun(self.m_trios, PrePareTrioOddsComplete); }),
        method("PrepareTrifOddsAllData",
               [](Self& self) { return self.startRun(self.m_trifectas, PrePareTrifOddsComplete); }),

        command("btnGoInqBalance"),
        command("btnGoInqBetNoToday"),
        command("btnGoInqBetNoYesterday"),
        command("btnGoInqBetResultLast"),
        command("btnGoInqMenu"),
        record("colBetNos", "Collection").answeredBy("BetNos"),
        command("clickLinkBetNo", {text("strBetNo")}),
        record("Balance", "clsBalance"),
        record("colBetDatas", "Collection").answeredBy("BetDatas"),
        record("objBetNo", "clsBetNo"),

        newAttempt(browserCommand("btnGoBack", &Browser::goBack)),
        newAttempt(browserCommand("btnGoForward", &Browser::goForward)),
        newAttempt(browserCommand("btnRefresh", &Browser::refresh)),
        newAttempt(browserCommand("btnGoHome", &Browser::goHome)),
        browserCommand("btnStop", &Browser::stop),
        measureProperty<Self>("frmWB_Top", Top, &Self::window),
        measureProperty<Self>("frmWB_Height", Height, &Self::window),
        measureProperty<Self>("frmWB_Width", Width, &Self::window),
        measureProperty<Self>("frmWB_Left", Left, &Self::window),
        get("frmWB_hWnd", [](Self& self) { return self.window().hWnd(); }),

        record("InfoMnu_KaisaiList", "Collection").answeredBy("KaisaiList"),
        reading<QString>("InfoMnu_SelectedKaisai").answeredBy("selectedKaisai"),
        reading<QString>("JouNenKaiNiti"),
        reading<QString>("JouCD"),
        reading<QString>("NenKaiNiti"),
        reading<std::int32_t>("RaceNo"),
        reading<std::int32_t>("InfoMnu_RaceNum").answeredBy("getRaceNum"),
        reading<std::int32_t>("HorseNum"),
        record("RaceCard", "Collection"),
        reading<bool>("RaceEnable", {number("lngRaceNo")}),
        reading<bool>("RaceResultEnable", {number("lngRaceNo")}),
        reading<bool>("HorseWeightEnable", {number("lngRaceNo")}),
        command("prepareRaceEnable"),
        command("prepareRaceResultEnable"),
        command("PrepareRaceData"),
        reading<QString>("RaceDataText", {number("lngRow")}).failingWith("False"),

        method("check", [](Self&) {}),
        get("frmBrowser", [](Self& self) -> Ref<Object> { return self.m_window; }),
        command("setBetConfilm_Kingaku_Focus"),
        method("fsleep", [](Self&, std::int32_t seconds) { fsleep(seconds); }, {"lngTime"}),
    };
}

// In the order of ZqWagerlinkEvent.
Events clsWagerlink::events()
{
    // Shared by both page events; the state tells the host which page it is dealing with, and is
    // psNothing for a download.
    const Parameters page = {byValue(typed<PGstate>("pageState"))};
    // Mirrors WholeRaceRun::End. With 16 runners, a complete trio run ends with 14 and true, since
    // no trio has horse 15 or 16 as its smallest number; a complete trifecta run ends with 16 and
    // true. A run that breaks off while pivot 5 is shown gives 4 and false.
    const Parameters run = {byValue(number("lngLastPivotHorseNo")), byValue(flag("blnFinished"))};
    // The enumeration counts from 1, so the third entry here is event 3, PrePareTrioOddsComplete.
    // Swapping two entries would announce one event under the other's number.
    return {
        {"HTMLDownloadComplete", page},
        {"HTMLDocumentComplete", page},
        {"PrePareTrioOddsComplete", run},
        {"PrePareTrifOddsComplete", run},
    };
}

} // namespace zq::wagerlink
