/*
 * Searches a fixed table of racecourses for a code as text, so "05" gives 東京 while "5" gives the
 * empty text.
 */
#include "racing/courses.h"

namespace zq {
namespace {

struct Course {
    QStringView code;
    QStringView name;
};

constexpr Course courses[] = {
    {u"01", u"札幌"}, {u"02", u"函館"}, {u"03", u"福島"}, {u"04", u"新潟"}, {u"05", u"東京"},
    {u"06", u"中山"}, {u"07", u"中京"}, {u"08", u"京都"}, {u"09", u"阪神"}, {u"10", u"小倉"},
};

} // namespace

QString courseName(QStringView code)
{
    for (const Course& course : courses)
        if (course.code == code)
            return course.name.toString();
    return {};
}

} // namespace zq
