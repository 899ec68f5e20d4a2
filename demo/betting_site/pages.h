#pragma once

#include "demo/betting_site/model.h"

#include <QStringList>

// The markup of the practice betting site.
namespace zq::demo::betting {

struct Balance {
    int deposit = 0;
    int boughtToday = 0;
    int paidToday = 0;
    int boughtInAll = 0;
    int paidInAll = 0;
    int betsLeft = 0;

    int limit() const { return deposit - boughtInAll + paidInAll; }
};

// A page under a heading, which is also its title. The complaint stands above the body unless it is empty.
QString framed(const QString& heading, const QString& body, const QString& complaint = {},
               const QString& script = {});
// A form of one button, with further fields in front of it.
QString buttonForm(const QString& name, const QString& action, const QString& caption,
                   const QString& fields = {});

QString firstLoginPage(const QString& complaint = {});
QString secondLoginPage(const QString& complaint = {}, const QStringList& frames = {});
QString noticePage();
QString farewellPage();
QString dojoMenuPage();

QString betMenuPage(const QList<Meeting>& meetings);
QString betInputPage(const QList<Meeting>& meetings, const QString& complaint = {});
QString confirmationPage(const QList<Bet>& bets, const QString& betsField, const QString& complaint = {});
QString resultPage(const Receipt& receipt);

QString inquiryLoginPage(const QString& complaint = {});
QString inquiryMenuPage();
QString balancePage(const Balance& balance);
// The day is "当日" or "前日"; for the contents also "最新".
QString receiptListPage(const QString& day, const QList<Receipt>& receipts);
QString receiptPage(const QString& day, const Receipt* receipt);

} // namespace zq::demo::betting
