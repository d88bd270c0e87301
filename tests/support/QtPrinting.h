// Lets GoogleTest print Qt's strings as text in its failure messages.
#pragma once

#include <ostream>

#include <QString>
#include <QStringList>

inline void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }
inline void PrintTo(const QStringList& Texts, std::ostream* Out) {
  *Out << '{';
  for (qsizetype i = 0; i < Texts.size(); ++i) *Out << (i > 0 ? ", " : "") << '"' << Texts[i].toStdString() << '"';
  *Out << '}';
}
