#include "component/facade/recognition.h"

#include "component/pages_bet/betting_pages.h"
#include "component/pages_bet/inquiry_pages.h"
#include "component/pages_bet/login_pages.h"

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

} // namespace

KnownPage recognise(const Document& document)
{
    const QString body = document.body().innerText();
    for (const KnownPage& page : headings)
        if (body.contains(page.text))
            return page;

    const QString& title = document.nameProp();
    for (const auto table : {std::span<const KnownPage>(headings), std::span<const KnownPage>(titles)})
        for (const KnownPage& page : table)
            if (title == page.text)
                return page;
    return {};
}

} // namespace zq::wagerlink
