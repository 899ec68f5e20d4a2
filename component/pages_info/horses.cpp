/*
 * Gives hosts a runner of a race card and a finisher of a race as properties, most of which trim
 * what is written to them. Weights and weight changes have setters of their own, which keep the
 * text and derive a number, and for changes a code, from it. A finisher holds a runner and
 * forwards three properties to it, so both classes store these in the same way.
 */
#include "component/pages_info/horses.h"

#include "platform/runtime/numbers.h"

namespace zq::wagerlink {
namespace {

template <typename Class>
Members trimmedProperty(const char* name, QString Class::*field)
{
    // Only this setter trims, so C++ code that writes a public field directly has to trim for
    // itself.
    return {get(name, field),
            let(name, [field](Class& self, const QString& text) { self.*field = trim(text); })};
}

// What stands before "kg", if anything does.
std::optional<QString> kilogramsIn(const QString& text)
{
    // "480kg" gives "480". A text that starts with "kg" gives nothing, as no figure stands before
    // the unit.
    const auto unit = findText(text, u"kg");
    if (!unit || unit->position == 0)
        return std::nullopt;
    return text.left(unit->position);
}

// A first start, a horse that could not be weighed, and no figure yet.
constexpr std::pair<QStringView, const char*> changesWithoutFigure[] = {
    {u"初", "7"}, {u"不", " "}, {u"", "8"}};

} // namespace

Members clsHorseCard::members()
{
    // Two members that hosts know to be always empty.
    const auto emptyText = [](Self&) { return QString(); };
    return {
        trimmedProperty("WakuBan", &Self::WakuBan),
        trimmedProperty("HorseNo", &Self::HorseNo),
        trimmedProperty("HorseName", &Self::HorseName),
        trimmedProperty("SexAge", &Self::m_sexAge),
        get("HorseWeight", &Self::m_horseWeight),
        let("HorseWeight", &Self::setHorseWeight),
        get("WeightChange", &Self::m_weightChange),
        let("WeightChange", &Self::setWeightChange),
        trimmedProperty("Jockey", &Self::m_jockey),
        get("JKWeight", &Self::m_carriedWeight),
        let("JKWeight", &Self::setJKWeight),
        trimmedProperty("Trainer", &Self::m_trainer),
        get("lngHorseWeight", &Self::m_horseKilograms),
        get("lngWeightChange", emptyText),
        get("lngWeightChange2", &Self::m_changeKilograms),
        get("sngJKWeight", emptyText),
        get("sngJKWeight2", &Self::m_carriedKilograms),
        get("strWeightChangeCD", &Self::m_changeCode),
    };
}

void clsHorseCard::setHorseWeight(const QString& text)
{
    m_horseWeight = trim(text);
    // Without a figure the number keeps its earlier value, although the text is already replaced.
    if (const auto figure = kilogramsIn(m_horseWeight))
        m_horseKilograms = toLong(*figure);
}

void clsHorseCard::setJKWeight(const QString& text)
{
    m_carriedWeight = trim(text);
    if (const auto figure = kilogramsIn(m_carriedWeight))
        m_carriedKilograms = toSingle(*figure);
}

void clsHorseCard::setWeightChange(const QString& text)
{
    m_weightChange = trim(text);
    // Reset first, so that a change without a figure leaves 0 and not the number of an earlier
    // call.
    m_changeKilograms = 0;
    if (const auto figure = kilogramsIn(m_weightChange)) {
        m_changeKilograms = toLong(*figure);
        // "4kg" gives code "1", "-2kg" gives "2" and "0kg" gives "3".
        m_changeCode = m_changeKilograms > 0 ? "1" : m_changeKilograms < 0 ? "2" : "3";
        return;
    }
    // The star remains for a text that equals no entry of the table, whereas "初" turns it into "7"
    // and an empty text into "8".
    m_changeCode = "*";
    for (const auto& [change, code] : changesWithoutFigure)
        if (m_weightChange == change)
            m_changeCode = code;
}

Members clsHorseResult::members()
{
    const auto ofRunner = [](const char* name, QString clsHorseCard::*field) -> Members {
        // Writing goes through the runner's own member of the same name, so that its trimming
        // applies. The name must therefore be one that clsHorseCard declares too.
        return {get(name, [field](Self& self) { return *self.m_runner.*field; }),
                let(name, [name](Self& self, const QString& text) { self.m_runner->assign(name, text); })};
    };
    return {
        ofRunner("WakuBan", &clsHorseCard::WakuBan),     ofRunner("HorseNo", &clsHorseCard::HorseNo),
        ofRunner("HorseName", &clsHorseCard::HorseName), property("Placing", &Self::m_placing),
        trimmedProperty("Margin", &Self::m_margin),
    };
}

} // namespace zq::wagerlink
