#include "cad/Dach.h"

#include "foundation/Languages.h"

QIV_DEFINE_CLASS(TDach);

TDach::TDach() : Name(Translate(QStringLiteral("Haus"))), OriginalFlaechen(std::make_unique<TCADBase>()) {}

TDach::~TDach() = default;

void TDach::GetName(QString& text)
{
    text = Name;
}

void TDach::SaveOriginalFlaechen()
{
    OriginalFlaechen->Clear();
    forEachChild([this](TCADBase* flaeche) { OriginalFlaechen->Add(flaeche->Clone()); });
}

TCADBase* TDach::FindParent(const TCADBase* obj)
{
    if (TCADBase* parent = inherited::FindParent(obj))
        return parent;
    if (obj && OriginalFlaechen->IndexOf(obj) >= 0)
        return this;
    return nullptr;
}
