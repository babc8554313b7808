/*
 * Copies an area's current values into the plain record that the editor hook receives, and defines
 * the two hooks, both empty until something assigns them. An area without pt1 gets an eaves height
 * of 0.
 */
#include "cad/FlaechenEditorDaten.h"

#include "cad/Flaeche.h"

std::function<TModalResult(TFlaeche& flaeche, TFlaechenEditorWerte& werte)> FlaechenEditorHook;
std::function<void()> SetupInspektorHook;

TFlaechenEditorWerte FlaechenEditorWerteAus(TFlaeche& flaeche)
{
    TFlaechenEditorWerte w;
    w.Name = flaeche.Name;
    w.Typ = flaeche.Typ;
    w.UnterTyp = flaeche.UnterTyp;
    w.Neigung = flaeche.Alpha;
    w.Grundwinkel = flaeche.Gamma;
    w.Traufhoehe = flaeche.pt1 ? flaeche.pt1->GetPosition().Z : 0;
    w.Ueberstand = flaeche.Ueberstand;
    w.Traufabschnittsart = flaeche.Traufabschnittsart;
    w.Traufabschnittswinkel = flaeche.Traufabschnittswinkel;
    return w;
}
