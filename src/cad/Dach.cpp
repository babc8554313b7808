/*
 * Sets up a building with its name, its six part lists and a separate store of original areas. The
 * store is filled with clones by SaveOriginalFlaechen, so later changes to the current areas do
 * not reach it. As it lies outside the child list, FindParent has to look there itself.
 */
#include "cad/Dach.h"

#include "foundation/Languages.h"

QIV_DEFINE_CLASS(TDach);

TDach::TDach()
    : Name(Translate(QStringLiteral("Haus"))), OriginalFlaechen(std::make_unique<TCADBase>()),
      Teillisten(std::make_unique<TCADBase>())
{
    for (int i = 0; i < 6; ++i)
        Teillisten->Add(new TCADBase());
}

TDach::~TDach() = default;

void TDach::GetName(QString& text)
{
    text = Name;
}

TKantentyp TDach::GetKantentyp(const RPunkt&, const RPunkt&)
{
    // How the views of two areas combine comes with the roof solving.
    return ktUnbekannt;
}

TCADBase* TDach::GetDachsystemteile() const
{
    // Index 2 is the third of the six lists the constructor adds, so their number and order must
    // stay.
    return Teillisten->Child(2);
}

TKantentyp GetKantentypAusGebaeuden(const TCADBase& liste, const RPunkt& a, const RPunkt& b)
{
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(liste.Child(i)))
            if (const TKantentyp typ = dach->GetKantentyp(a, b); typ != ktUnbekannt)
                return typ;
    return ktUnbekannt;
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
