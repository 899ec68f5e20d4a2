#pragma once

#include "component/pages_info/info_base.h"
#include "component/pages_info/odds.h"

// Every read fills new lists, so those that the host already holds never change.
namespace zq::wagerlink {

class pageInfoOddsWPB : public InfoPage {
    ZQ_AUTOMATION_CLASS(pageInfoOddsWPB)

private:
    bool PrepareData();

    Ref<colOdds> m_win = make<colOdds>();
    Ref<colOdds> m_place = make<colOdds>();
    Ref<colOdds> m_brackets = make<colOdds>();
};

// A page with the odds of one bet type.
class OddsListPage : public InfoPage {
public:
    bool PrepareData();
    Ref<colOdds> odds() const { return m_odds; }

protected:
    static Members membersWithList(const char* listName);

private:
    virtual bool read(const Document& page, colOdds& odds) = 0;

    Ref<colOdds> m_odds = make<colOdds>();
};

class pageInfoOddsUmaRen : public OddsListPage {
    ZQ_AUTOMATION_CLASS(pageInfoOddsUmaRen)
    bool read(const Document& page, colOdds& odds) override;
};

class pageInfoOddsUmaTan : public OddsListPage {
    ZQ_AUTOMATION_CLASS(pageInfoOddsUmaTan)
    bool read(const Document& page, colOdds& odds) override;
};

class pageInfoOddsWide : public OddsListPage {
    ZQ_AUTOMATION_CLASS(pageInfoOddsWide)
    bool read(const Document& page, colOdds& odds) override;
};

// By horse number, from 1 to 18.
BooleanArray noPivots();

// A page that shows the odds for one pivot horse, with a form for choosing another.
class PivotPage : public OddsListPage {
public:
    bool setPivotHorse(std::int32_t horse, bool submit) const;
    // Reads the form; 0 when there is none.
    std::int32_t GetPivotHorse();
    bool GetcmboPivotHorseData();
    // Tells which horses the form offered when it was last read; false when it offered none.
    bool getPivotHorseFlg(BooleanArray& offered) const;

protected:
    static Members pivotMembersWithList(const char* listName);

private:
    bool read(const Document& page, colOdds& odds) final;
    virtual bool readPivot(const Document& page, int pivot, colOdds& odds) const = 0;

    std::int32_t m_offeredCount = 0;
    std::int32_t m_shown = 0;
    BooleanArray m_offered = noPivots();
};

class pageInfoOddsTrio : public PivotPage {
    ZQ_AUTOMATION_CLASS(pageInfoOddsTrio)
    bool readPivot(const Document& page, int pivot, colOdds& odds) const override;
};

class pageInfoOddsTrifecta : public PivotPage {
    ZQ_AUTOMATION_CLASS(pageInfoOddsTrifecta)
    bool readPivot(const Document& page, int pivot, colOdds& odds) const override;
};

} // namespace zq::wagerlink
