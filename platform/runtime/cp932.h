#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Code page 932, the encoding of the family's files. What cannot be converted becomes "?".
namespace zq::cp932 {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);

// The bytes that a text takes, which are also its columns in a fixed-width font.
qsizetype width(QStringView text);
qsizetype width(QChar character);

} // namespace zq::cp932
