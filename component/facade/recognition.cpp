/*
 * Decides which kind of page a document is by comparing its text and title with fixed tables, and
 * returns the matching row. The body's text is tried first, then the title; the information site's
 * shared title leads on to a look at the body's structure. The caller takes the state from the row
 * and makes the page object with its makePage, which is null where no class serves the page.
 */
#include "component/facade/recognition.h"

#include "component/pages_bet/betting_pages.h"
#include "component/pages_bet/inquiry_pages.h"
#include "component/pages_bet/login_pages.h"
#include "component/pages_info/info_menu.h"
#include "component/pages_info/navigation_pages.h"
#include "component/pages_info/odds_pages.h"
#include "component/pages_info/race_pages.h"

namespace zq::wagerlink {
namespace {

// Sought in the body's text in this order, since a page may mention others. Each is also a title.
constexpr KnownPage headings[] = {
    {u"IPAT　ログイン", psBetLogin, servedBy<pageBetLogin>},
    {u"IPAT　お知らせ", psBetInfo, servedBy<pageBetInfo>},
    {u"IPAT　投票メニュー", psBetMenu, servedBy<pageBetMenu>},
    {u"IPAT　投票入力", psBetInput, servedBy<pageBetInput>},
    {u"IPAT　合計金額入力", psBetConfirm, servedBy<pageBetConfirm>},
    {u"IPAT　照会メニュー", psInqMenu, servedBy<pageInqMenu>},
    {u"IPAT　最新投票内容照会結果", psInqBetResult, servedBy<pageInqBetResult>},
    {u"IPAT　当日受付番号照会結果", psInqBetNo, servedBy<pageInqBetNo>},
    {u"IPAT　当日投票内容照会結果", psInqBetResult, servedBy<pageInqBetResult>},
    {u"IPAT　前日受付番号照会結果", psInqBetNo, servedBy<pageInqBetNo>},
    {u"IPAT　前日投票内容照会結果", psInqBetResult, servedBy<pageInqBetResult>},
    {u"IPAT　残高照会結果", psInqBalance, servedBy<pageInqBalance>},
};

// Known only as the title of a page without any of the headings.
constexpr KnownPage titles[] = {
    {dummyLoginTitle, psAnother},
    {u"IPAT お知らせ", psBetInfo, servedBy<pageBetInfo>},
    {u"IPAT　投票結果", psBetResult, servedBy<pageBetResult>},
    {u"IPAT　照会ログイン", psInqLogin, servedBy<pageInqLogin>},
    {u"JRA IPAT", psInqBetResult, servedBy<pageInqBetResult>},
    {u"IPAT馬券道場メインメニュー", psDojoMenu, servedBy<pageDojoMenu>},
    {u"IPAT馬券道場昇段チャレンジ投票入力", psDojo_SD_INPUT},
};

// Every page of the information site has this title.
constexpr QStringView informationTitle = u"IPAT情報";

// The whole text of the body's second element, on the pages that open with an empty one.
constexpr KnownPage informationHeadings[] = {
    {u"単・複・枠連オッズ", psInfoOdds_WPB, servedBy<pageInfoOddsWPB>},
    {u"馬連オッズ", psInfoOdds_UMAREN, servedBy<pageInfoOddsUmaRen>},
    {u"馬連オッズ（人気順）", psInfoOdds_UMAREN_NINKI, servedBy<pageInfoOddsUmaRenNinki>},
    {u"馬単オッズ", psInfoOdds_UMATAN, servedBy<pageInfoOddsUmaTan>},
    {u"馬単オッズ（人気順）", psInfoOdds_UMATAN_NINKI, servedBy<pageInfoOddsUmaTanNinki>},
    {u"ワイドオッズ", psInfoOdds_WIDE, servedBy<pageInfoOddsWide>},
    {u"IPAT情報ログイン", psInfoLogin, servedBy<pageInfoLogin>},
    {u"出馬表", psInfoRACECARD, servedBy<pageInfoRaceCard>},
    {u"競走成績", psInfoRaceResult, servedBy<pageInfoRaceResult>},
    {u"払戻情報", psInfoPayBack, servedBy<pageInfoPayBack>},
    {u"３連複オッズ", psInfoOdds_TRIO, servedBy<pageInfoOddsTrio>},
    {u"３連複オッズ（人気順）", psInfoOdds_TRIO_NINKI, servedBy<pageInfoOddsTrioNinki>},
    {u"３連単オッズ", psInfoOdds_TRIFECTA, servedBy<pageInfoOddsTrifecta>},
    {u"３連単オッズ（人気順）", psInfoOdds_TRIFECTA_NINKI},
};

// Sought in this order in the banner with which the other pages open.
constexpr KnownPage informationBanners[] = {
    {u"IPAT情報メインメニュー", psInfoMenu, servedBy<pageInfoMenu>},
    {u"出馬表", psInfoRACECARD, servedBy<pageInfoRaceCard>},
    {u"競走成績", psInfoRaceResult, servedBy<pageInfoRaceResult>},
    {u"払戻情報", psInfoPayBack, servedBy<pageInfoPayBack>},
    {u"お知らせ", psInfoInfo, servedBy<pageInfoInfo>},
    {u"変更情報", psInfoChangeInfo, servedBy<pageInfoChangeInfo>},
};

// A first element with a child of its own is taken as the banner; without one, the heading is read
// from the next element. The choice is final: a banner that matches nothing is not followed by a
// try at the headings.
KnownPage recogniseInformation(const Node& body)
{
    if (const Node banner = body.firstChild().firstChild()) {
        const QString text = banner.innerText();
        for (const KnownPage& page : informationBanners)
            if (containsText(text, page.text))
                return page;
    } else {
        const QString text = body.children()[1].innerText();
        // Compared whole, because some headings begin with another: a search for 馬連オッズ would also
        // find 馬連オッズ（人気順） and give the wrong state.
        for (const KnownPage& page : informationHeadings)
            if (text == page.text)
                return page;
    }
    return {};
}

} // namespace

KnownPage recognise(const Document& document)
{
    const QString body = document.body().innerText();
    for (const KnownPage& page : headings)
        if (body.contains(page.text))
            return page;

    const QString& title = document.nameProp();
    // This title says only which site it is, so the result is returned even when it is an unknown
    // page.
    if (title == informationTitle)
        return recogniseInformation(document.body());
    // Titles must match exactly, down to the kind of space: IPAT お知らせ with a narrow space has its
    // own row beside the heading with a wide one.
    for (const auto table : {std::span<const KnownPage>(headings), std::span<const KnownPage>(titles)})
        for (const KnownPage& page : table)
            if (title == page.text)
                return page;
    // The empty row has the state psAnother, as the row of dummyLoginTitle does; the caller tells
    // those two apart by the row's text.
    return {};
}

} // namespace zq::wagerlink
