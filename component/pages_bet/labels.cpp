#include "component/pages_bet/labels.h"

#include "racing/courses.h"

namespace zq::wagerlink {
namespace {

QString labelAt(std::int32_t index, std::initializer_list<const char*> labels)
{
    if (index < 0 || index >= std::ssize(labels))
        throw Error(errors::SubscriptOutOfRange);
    return std::data(labels)[index];
}

} // namespace

QString labelOfDigit(QStringView code, std::initializer_list<const char*> labels)
{
    const int index = code.size() == 1 ? code.front().unicode() - u'1' : -1;
    return index >= 0 && index < std::ssize(labels) ? labelAt(index, labels) : QString();
}

QString weekdayName(QStringView code)
{
    return labelOfDigit(code, {"日", "月", "火", "水", "木", "金", "土"});
}

Members clsJouYoubi::members()
{
    return {
        property("strJouCD", &Self::strJouCD), get("strJoumei", &Self::strJoumei),
        property("strYoubi", &Self::strYoubi), get("strYoubiCD", &Self::m_strYoubiCD),
        let("strYoubiCD", &Self::setYoubiCD),  get("strJouYoubi", &Self::strJouYoubi),
    };
}

QString clsJouYoubi::strJoumei() const
{
    return courseName(strJouCD);
}

void clsJouYoubi::setYoubiCD(const QString& code)
{
    m_strYoubiCD = code;
    strYoubi = weekdayName(code);
}

QString clsJouYoubi::strJouYoubi() const
{
    if (strYoubi.isEmpty() || strJoumei().isEmpty())
        return {};
    return strJoumei() + u'(' + strYoubi + u')';
}

Members clsUmaKumi::members()
{
    return method("strUmaKUmi", [](Self&, UmaKumi value) { return strUmaKUmi(value); }, {"emnUmaKumi"});
}

QString clsUmaKumi::strUmaKUmi(UmaKumi method)
{
    return labelAt(method, {"通常", "ながし", "１着ながし", "２着ながし", "３着ながし", "１，２着ながし",
                            "１，３着ながし", "２，３着ながし", "軸１頭ながし", "軸２頭ながし",
                            "フォーメーション", "ボックス"});
}

Members clsSikiBetsu::members()
{
    return method("strSikiBetsu", [](Self&, SikiBetsu value) { return strSikiBetsu(value); },
                  {"emnSikiBetsu"});
}

QString clsSikiBetsu::strSikiBetsu(SikiBetsu betType)
{
    return labelAt(betType, {"", "単勝", "複勝", "枠連", "馬連", "馬単", "ワイド", "３連複", "３連単"});
}

} // namespace zq::wagerlink
