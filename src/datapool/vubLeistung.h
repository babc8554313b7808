#pragma once
// `TVubLeistung`: one service or article of the data pool ("Leistung /
// Artikel"). This holds what the variants, executions and containers use of
// it: its name and identity and the surcharge values of its calculation.
// The record itself (fields, stream, XML) is not read yet, so the class is
// not registered for streams.

#include "datapool/vubBase.h"

class TVubLeistung : public TVubBase {
    QIV_CLASS(TVubLeistung, TVubBase)
public:
    TVubLeistung();

    QString Name;
    TGUID GUID;

    bool Init() override;
    QString GetText(int index) const override;

    QString GetGUIDString() const;
    // The surcharge flag and take-off type of the Leistung's calculation by
    // index (1 cover width, 2 cover length, 3 roof points); the values of an
    // empty calculation until the calculation record is held.
    bool GetKalkMehrpreis(int index) const;
    TMengenTyp GetKalkMengenTyp(int index) const;

private:
    void setDefaults();
};
