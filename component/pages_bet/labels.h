#pragma once

#include "component/typelib/types.h"

// The texts under which the betting site shows courses, weekdays, bet types and combination methods.
namespace zq::wagerlink {

// The label for a code of one digit, from a list that starts at "1"; empty for any other code.
QString labelOfDigit(QStringView code, std::initializer_list<const char*> labels);

// "1" is Sunday.
QString weekdayName(QStringView code);

class clsJouYoubi : public Object {
    ZQ_AUTOMATION_CLASS(clsJouYoubi)

public:
    QString strJouCD;
    QString strYoubi;

    QString strJoumei() const;
    void setYoubiCD(const QString& code);
    // A meeting as the bet-input page lists it, 東京(土); empty unless both halves are known.
    QString strJouYoubi() const;

private:
    QString m_strYoubiCD;
};

class clsUmaKumi : public Object {
    ZQ_AUTOMATION_CLASS(clsUmaKumi)

public:
    // Fails with error 9 for a value outside the enumeration.
    static QString strUmaKUmi(UmaKumi method);
};

class clsSikiBetsu : public Object {
    ZQ_AUTOMATION_CLASS(clsSikiBetsu)

public:
    // Fails with error 9 for a value outside the enumeration.
    static QString strSikiBetsu(SikiBetsu betType);
};

} // namespace zq::wagerlink
