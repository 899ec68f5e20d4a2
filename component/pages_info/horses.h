#pragma once

#include "component/typelib/types.h"

namespace zq::wagerlink {

// A runner of a race card. Texts are stored trimmed, and the weights also as numbers.
class clsHorseCard : public Object {
    ZQ_AUTOMATION_CLASS(clsHorseCard)

public:
    QString WakuBan;
    QString HorseNo;
    QString HorseName;

private:
    void setHorseWeight(const QString& text);
    void setWeightChange(const QString& text);
    void setJKWeight(const QString& text);

    QString m_sexAge;
    QString m_horseWeight;
    QString m_weightChange;
    QString m_jockey;
    QString m_carriedWeight;
    QString m_trainer;
    std::int32_t m_horseKilograms = 0;
    std::int32_t m_changeKilograms = 0;
    float m_carriedKilograms = 0;
    QString m_changeCode;
};

// A finisher of a race.
class clsHorseResult : public Object {
    ZQ_AUTOMATION_CLASS(clsHorseResult)

private:
    const Ref<clsHorseCard> m_runner = make<clsHorseCard>();
    QString m_placing;
    QString m_margin;
};

} // namespace zq::wagerlink
