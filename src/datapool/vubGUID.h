#pragma once
// The GUID record `TVubGUID` and the GUID helpers of the data pool.

#include "datapool/vubBase.h"

void ClearGUID(TGUID& guid);
// Orders by the first 32-bit field, then the two 16-bit fields; the last
// 8 bytes are not compared.
int CompareGUIDStart(const TGUID& a, const TGUID& b);

class TVubGUID : public TVubBase {
    QIV_CLASS(TVubGUID, TVubBase)
public:
    TVubGUID();

    // A new random GUID by default.
    TGUID GUID;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;

    // "{8-4-4-4-12}" in upper case.
    QString GetGUIDString() const;
    // A text that is no GUID stores the zero GUID; the record stays unmodified.
    void SetGUIDString(const QString& text);

private:
    void setDefaults();
};

// A list of GUID records; the pool streams it with no fields of its own.
class TVubGUIDList : public TVubBase {
    QIV_CLASS(TVubGUIDList, TVubBase)
};
