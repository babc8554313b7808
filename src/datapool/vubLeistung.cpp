#include "datapool/vubLeistung.h"

#include "foundation/Languages.h"

QIV_DEFINE_CLASS(TVubLeistung);

TVubLeistung::TVubLeistung()
{
    setDefaults();
}

void TVubLeistung::setDefaults()
{
    Name = Translate(QStringLiteral("Leistung / Artikel"));
    CreateGUIDCompat(GUID);
}

bool TVubLeistung::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

QString TVubLeistung::GetText(int index) const
{
    return index <= 0 ? Name : QString();
}

QString TVubLeistung::GetGUIDString() const
{
    return GUIDToText(GUID);
}

bool TVubLeistung::GetKalkMehrpreis(int) const
{
    return false;
}

TMengenTyp TVubLeistung::GetKalkMengenTyp(int index) const
{
    switch (index) {
    case 1:
    case 2:
        return {htDachflaechen, 1};
    case 3:
        return {htDachflaechen, 0};
    default:
        return {};
    }
}
