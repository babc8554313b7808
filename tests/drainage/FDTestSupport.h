#pragma once
// Helpers the protocol-writing calculations' tests share.
#include "flatroof/fdprotokollu.h"

#include <QStringList>

// The texts of the protocol's messages of one kind, in order.
inline QStringList Texte(const TFDProtokoll& p, TFDMeldungsart art)
{
    QStringList t;
    for (int i = 0; i < p.MeldungCount(); ++i)
        if (p.GetMeldung(i).Art == art)
            t << p.GetMeldung(i).Text;
    return t;
}
