/*
 * Builds a bill position from a Leistung, the variants chosen for it and an optional model object.
 * One CreatePosRun settles the choice, from remembered keys or a dialog, then fills the position's
 * own fields, lends the Leistung temporary links for chosen variants with an article, and turns
 * each link into a priced calculation line. Deductions, extra fields and sub-positions follow. The
 * variants must be processed before the links, because the lent links are picked up by the same
 * loop as the Leistung's own. The remembered choices are shared by reference with the nested runs,
 * and a null result means cancelled or empty.
 */
#include "datapool/vubCreatePos.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Verlegeraster.h"
#include "datapool/RabattgruppentypesU.h"
#include "datapool/vubAustausch.h"
#include "datapool/vubHersteller.h"
#include "datapool/vubIndividual.h"
#include "datapool/vubKalk.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubTitel.h"
#include "datapool/vubVariants.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/globals.h"
#include "lv/LVStatus.h"
#include "project/ManuelleMassen.h"

#include <cmath>

// Names the step that was reached last. It is global, so a nested run for a sub-position
// overwrites the stage of the outer one.
QString CreatePosStage;
// Callback that supplies the positions made so far. While it is unset or returns null, no
// deduction lines are made.
TBisherigePositionen BisherigePositionen;
// A second name for the same variable, not a copy: a change through either name shows in both.
bool& RabattAlsZuschlag = ListenpreisAlsVK;

namespace {

void attachNamedFields(TVubProjektKalkulation& zeile, TVubLeistung& a, const TVubHerstellerArtikelnummer* han);

// Adds a line that carries a time and no price. The quantity may be negative, which
// mehrpreispositionen uses to take time off again. Name and unit are read as UTF-8 because callers
// pass umlauts.
TVubProjektKalkulation* zeitZeile(TVubPosition& pos, const char* name, double menge, const char* einheit)
{
    auto* z = new TVubProjektKalkulation;
    z->Name = Translate(QString::fromUtf8(name));
    z->Menge = menge;
    z->Mengeneinheit = Translate(QString::fromUtf8(einheit));
    z->Preisbasis = 1.0;
    pos.Add(z);
    return z;
}

// A placeholder counts as no picture, so that run goes on to the next source instead of showing
// it.
bool hatBild(TVubPicture* picture)
{
    if (!picture)
        return false;
    const TVubGrafik& g = picture->GetPicture();
    return !g.Bild.isNull() && !g.Platzhalter;
}

// The variant list whose name follows "$@" in the text; the last one wins.
TVubVariantList* bildListeAusLangtext(const TVubLeistung& l)
{
    // "Last" refers to the order of VariantLists, not to the text: with lists A and B, a text
    // naming "$@B" before "$@A" still yields B.
    TVubVariantList* found = nullptr;
    const QLatin1String marker("$@");
    if (!l.Langtext.contains(marker))
        return nullptr;
    for (TVubVariantList* list : l.VariantLists)
        if (list && l.Langtext.contains(marker + list->Name))
            found = list;
    return found;
}

// One run of CreatePos: the lent links and the Leistung variants collected.
class CreatePosRun {
public:
    // Leistung and keys are held by reference and must outlive the run, whose destructor still
    // works on the Leistung.
    CreatePosRun(TVubLeistung& l, TVariantChoices& keys, TCADBase* objekt) : l(l), keys(keys), objekt(objekt) {}
    ~CreatePosRun()
    {
        // Lent links leave the Leistung, also after an exception.
        for (TVubKalkLink* link : leihlinks) {
            // The link is taken out of the Leistung before it is deleted, so the Leistung never
            // lists a deleted child.
            l.Extract(link);
            delete link;
        }
    }

    TVubPosition* run(TVubPosition* given, bool immerFragen, bool dollarErsetzen, bool zusatzfelder, bool standardText);

private:
    void processVariant(TVubPosition& pos, TVubVariantList* list);
    void lendLinks(TVubPosition& pos, TVubAusfuehrung& a);
    // False when the user cancelled the variant dialog of the article.
    bool createPosKalk(TVubPosition& pos, TVubKalkLink& k);
    double mengeAusVerlegeraster(const TVubKalkLink& k) const;
    void mehrpreispositionen(TVubPosition& pos);

    TVubLeistung& l;
    TVariantChoices& keys;
    TCADBase* objekt;
    // Links created by lendLinks. They are children of the Leistung during the run, but this class
    // deletes them.
    QList<TVubKalkLink*> leihlinks;
    // Filled by processVariant and turned into sub-positions near the end of run, once the
    // quantity and type they take over are set.
    QList<TVubLeistungsVariant*> leistungsvarianten;
    // The last processed link with a surcharge flag. It may be a lent link, so it is valid only
    // until the destructor runs.
    TVubKalkLink* mehrpreisLink = nullptr;
};

// Compares counts, not contents. Three variant lists of which two are working lists with two
// choices give false. A Leistung without any lists gives true and needs no dialog unless it has a
// script.
bool allesGewaehlt(const TVubLeistung& l)
{
    return l.WorkingLists.size() == l.ChosenVariants.size() && l.ChosenVariants.size() == l.VariantLists.size();
}

// A script made up of blank lines counts as none.
bool ohneScript(const TVubLeistung& l) { return l.Script.join(QLatin1Char('\n')).trimmed().isEmpty(); }

bool nenntVariante(const TVubVariantList& list, const QString& name)
{
    for (int i = 0; i < list.Count(); ++i)
        if (auto* v = dynamic_cast<TVubVariant*>(list.Items(i)); v && v->Name == name)
            return true;
    return false;
}

// Step 2: a chosen variant that differs from the remembered one is dropped.
void pruefeMitProjekt(TVubLeistung& l, const TVariantChoices& keys)
{
    // Only ChosenVariants is changed here, so the loop over WorkingLists stays valid. A dropped
    // choice leaves a gap that ApplyVariantChoice or the dialog has to fill afterwards.
    for (TVubVariantList* list : l.WorkingLists) {
        TVubVariant* chosen = l.GetSelectedVariant(list);
        const int k = list ? IndexOfVariantListKey(keys, list) : -1;
        // The choice stands when there is nothing to compare it with: no variant chosen, list not
        // remembered, or no names stored. A choice made by the script stands as well.
        if (!chosen || k < 0 || keys[k].Names.isEmpty() || l.SkriptVariante(list) == chosen)
            continue;
        // The first remembered name that the list still offers counts. With names Rot and Blau and
        // a list of Blau and Grün, Blau counts: a chosen Grün is dropped, a chosen Blau stays.
        // When the list offers none of them, the first name is kept for the comparison and a
        // variant with another name is dropped.
        QString remembered = keys[k].Names.first();
        for (const QString& name : keys[k].Names)
            if (nenntVariante(*list, name)) {
                remembered = name;
                break;
            }
        if (remembered != chosen->Name)
            l.ChosenVariants.removeAll(chosen);
    }
}

// Fills the given position or a new one. A new position belongs to the caller on success and is
// freed on each early return. Null means that the user cancelled or that the position would have
// been empty. A given position may already have been changed when null comes back after the dialog
// step.
TVubPosition* CreatePosRun::run(TVubPosition* given, bool immerFragen, bool dollarErsetzen, bool zusatzfelder,
                                bool standardText)
{
    CreatePosStage = QStringLiteral("init");
    l.InCreatePos = true;
    // The choice of a script is this position's: another object runs it anew.
    l.SkriptVarianten.clear();
    if (l.GetLeistungFlag(TVubLeistungFlag::NeuWaehlen))
        l.ChosenVariants.clear();
    CreatePosStage = QStringLiteral("PruefeMitProjekt");
    pruefeMitProjekt(l, keys);
    CreatePosStage = QStringLiteral("GetStdVariants");
    // The dialog is skipped only when the choice is complete, there is no script and the caller
    // does not insist on asking. ApplyVariantChoice stands first in its condition, so remembered
    // choices are filled in even if the dialog opens anyway.
    bool dialog = true;
    if (allesGewaehlt(l) && ohneScript(l) && !immerFragen)
        dialog = false;
    else if (ApplyVariantChoice(l, keys) && ohneScript(l) && !immerFragen)
        dialog = false;
    if (dialog) {
        CreatePosStage = QStringLiteral("VariantenDialog");
        if (VariantDialogHook)
            VariantDialogHook(l, &keys, immerFragen, objekt, true);
    }
    CreatePosStage = QStringLiteral("NachDialog");
    // Checked before a position is created or touched, so a cancel here leaves a given position
    // unchanged.
    if (LVAbbruchStatus != lvaLaeuft)
        return nullptr;

    CreatePosStage = QStringLiteral("CreatePos.new");
    std::unique_ptr<TVubPosition> made;
    TVubPosition* pos = given;
    if (!pos) {
        made = std::make_unique<TVubPosition>();
        pos = made.get();
        pos->LeistungGUID = l.GUID;
    }
    CreatePosStage = QStringLiteral("CreatePos.index.pre");
    CreatePosStage = QStringLiteral("CreatePos.index");
    pos->Variantenindex = l.GetVariantenindex();
    pos->Datenpool = Datenpool.GeladeneDatei;
    if (l.Kalk) {
        pos->Weblink = l.Kalk->Weblink;
        pos->PdfLink = l.Kalk->PdfLink;
    }
    if (l.Baustellenzeit != 0)
        zeitZeile(*pos, "Baustellenzeit Basis", l.Baustellenzeit, "Min (B)");
    if (l.Werkstattzeit != 0)
        zeitZeile(*pos, "Werkstattzeit Basis", l.Werkstattzeit, "Min (W)");
    pos->SetWert1(l.Preiseinheit);
    CreatePosStage = QStringLiteral("CreatePos.name");
    pos->SetName(l.GetName());

    CreatePosStage = QStringLiteral("CreatePos.grafik");
    // The sources are tried in order: the Leistung's own picture unless a picture list is set,
    // then the chosen variant of that list or of the one marked in the text, then that variant's
    // article. If none has a real picture, Grafik is reset, which also clears a given position.
    TVubPicture* bild = IsNullGUID(l.BildVariantenliste) ? l.GetPicture() : nullptr;
    if (hatBild(bild)) {
        pos->Grafik = std::make_unique<TVubGrafik>(bild->GetPicture());
    } else {
        TVubVariantList* liste = nullptr;
        for (TVubVariantList* list : l.VariantLists)
            if (list && !IsNullGUID(l.BildVariantenliste) && list->GUID == l.BildVariantenliste)
                liste = list;
        if (!liste)
            liste = bildListeAusLangtext(l);
        TVubVariant* v = liste ? l.GetSelectedVariant(liste) : nullptr;
        TVubPicture* vb = v ? v->GetPicture() : nullptr;
        if (!hatBild(vb)) {
            auto* a = dynamic_cast<TVubAusfuehrung*>(v);
            vb = a && a->Artikel ? a->Artikel->GetPicture() : nullptr;
        }
        pos->Grafik = hatBild(vb) ? std::make_unique<TVubGrafik>(vb->GetPicture()) : nullptr;
    }
    // Unlike Grafik, a preview already present in a given position stays when the Leistung has
    // none.
    if (TVubPicture* klein = l.GetVorschaubild(); hatBild(klein))
        pos->Grafik2 = std::make_unique<TVubGrafik>(klein->GetPicture());

    CreatePosStage = QStringLiteral("CreatePos.einheit");
    pos->SetMengeneinheit(l.Mengeneinheit.isEmpty() ? Translate(QStringLiteral("Stck")) : l.Mengeneinheit);
    // Without an object the quantity is 0. For an area the missing parts are taken off: 120 with a
    // deduction of 5 gives 115. The last branch is the general case, so the special classes must
    // be tested before it.
    double menge = 0;
    if (objekt) {
        if (auto* f = dynamic_cast<TFlaeche*>(objekt))
            menge = f->GetMenge(true) - f->GetFehlflaechenAbzug();
        else if (auto* m = dynamic_cast<TManuelleMasse*>(objekt))
            menge = m->GetSumme();
        else
            menge = objekt->GetMenge(true);
    }
    pos->SetMenge(menge);

    CreatePosStage = QStringLiteral("CreatePos.artikel");
    pos->SetKurztext(l.GetArtikelnummer());
    CreatePosStage = QStringLiteral("CreatePos.langtext");
    l.GetLangtext(pos->Langtext, true, dollarErsetzen, standardText);
    CreatePosStage = QStringLiteral("CreatePos.zuordnung");
    // The type of the Leistung is the default; the object's type overrides it when there is an
    // object.
    pos->SetMengenTyp(l.MengenTyp);
    if (objekt)
        pos->SetMengenTyp(objekt->GetMengenTyp());

    // The values of the chosen variants replace the base value rather than add to it: 10 and 2.5
    // give 12.5, whatever Grundwert is. Grundwert applies when the sum is 0.
    double wert = 0;
    for (const TVubVariant* v : l.ChosenVariants)
        if (v)
            wert += v->GetValue();
    pos->SetPreis(wert != 0 ? wert : l.Grundwert);
    const auto& o = UserSettings;
    pos->Setdlohn(o.dlohn);
    pos->Setlohnkb(o.lohnkb);
    pos->SetGemeinB(o.GemeinB);
    pos->SetGewinnB(o.GewinnB);
    pos->Setgpm(o.gpm);
    pos->Setgpf(o.gpf);
    pos->Setgps(o.gps);
    pos->SetWert2(0);
    pos->SetWert3(0);
    pos->SetWert4(1.0);
    pos->SetPositionsart(l.Positionstyp);
    // The position gets its own clone of the calculation data. createPosKalk replaces it later
    // when an article has cover dimensions.
    if (l.Kalk) {
        pos->Decklaenge = l.Kalk->Decklaenge;
        pos->Deckbreite = l.Kalk->Deckbreite;
        pos->SetKalk(static_cast<TVubKalk*>(l.Kalk->Clone()));
    }

    CreatePosStage = QStringLiteral("ProcessVariant");
    // Iterates over a copy, because processVariant adds children to the Leistung while the loop
    // runs.
    const QList<TVubVariantList*> listen = l.WorkingLists;
    for (TVubVariantList* list : listen)
        processVariant(*pos, list);
    CreatePosStage = QStringLiteral("CreatePosKalk");
    // Count includes the links lent just before, which is why the variants have to be processed
    // first.
    for (int i = 0; i < l.Count(); ++i)
        if (auto* k = dynamic_cast<TVubKalkLink*>(l.Items(i)); k && !createPosKalk(*pos, *k))
            return nullptr; // a cancel in an article's dialog ends the whole position

    CreatePosStage = QStringLiteral("CalcPreis");
    // Needs the calculation lines of the links, so it must stay behind the loop above.
    pos->CalcVKPreis();
    pos->SetDachortAktiv(l.Zuordnung);
    pos->SetDachort(l.ZuordnungTyp);
    if (mehrpreisLink)
        mehrpreispositionen(*pos);
    if (zusatzfelder && Datenpool.FeldDefinitionen) {
        // The field value takes the maker article's column first.
        for (int i = 0; i < Datenpool.FeldDefinitionen->Count(); ++i) {
            auto* des = dynamic_cast<TVubIFFieldDes*>(Datenpool.FeldDefinitionen->Items(i));
            if (!des)
                continue;
            // A field without a value is still listed, as "Name=" with nothing after it.
            const QString value = l.GetFeldwert(QStringLiteral("IF.") + des->Name, false, false, false);
            pos->GetZusatztext().append(des->Name + QLatin1Char('=') + value);
        }
    }
    // Each article runs its own CreatePos with the same keys and object. Its result then takes
    // over quantity and type from this position, replacing what the nested run measured. An
    // article that was cancelled or came out empty is left out.
    for (TVubLeistungsVariant* lv : leistungsvarianten) {
        TVubPosition* unter = lv->Artikel ? lv->Artikel->CreatePos(&keys, objekt, nullptr, false, false, false, false)
                                          : nullptr;
        if (!unter)
            continue;
        unter->Parent = pos;
        unter->SetMenge(pos->Menge);
        unter->SetMengenTyp(pos->MengenTyp);
        pos->GetUnterpositionen()->Add(unter);
    }
    // Can be judged only after the sub-positions were added: a position without active Dachort,
    // without text and without sub-positions is discarded.
    if (!pos->DachortAktiv && pos->Langtext.isEmpty() && !pos->HasUnterpositionen())
        return nullptr; // a position handed in stays the caller's
    // From here the caller owns a new position. For a given one, made is empty and this does
    // nothing.
    made.release();
    return pos;
}

// Records the choice as "List=Variant", or "List=" when nothing is chosen, and sorts the variant
// by class: a Leistungsvariante is kept for the sub-positions, an Ausfuehrung with an article
// becomes a lent link. An Ausfuehrung without an article leaves no record at all.
void CreatePosRun::processVariant(TVubPosition& pos, TVubVariantList* list)
{
    if (!list)
        return;
    TVubVariant* v = l.GetSelectedVariant(list);
    QString zeile = list->Name + QLatin1Char('=');
    if (v)
        zeile += v->Name;
    auto* a = dynamic_cast<TVubAusfuehrung*>(v);
    if (!a || a->Artikel)
        pos.Ausfuehrungen.append(zeile);
    if (auto* lv = dynamic_cast<TVubLeistungsVariant*>(v)) {
        leistungsvarianten.append(lv);
        return;
    }
    if (a && a->Artikel)
        lendLinks(pos, *a);
}

// Copies article, factor, texts and surcharge settings into a temporary link, so that
// createPosKalk handles the variant like a link of the Leistung itself. Children with an article
// are lent recursively; a child without one is skipped together with whatever is below it. The
// article must not be null.
void CreatePosRun::lendLinks(TVubPosition& pos, TVubAusfuehrung& a)
{
    auto* k = new TVubKalkLink;
    k->Artikel = a.Artikel;
    k->Faktor = a.Faktor;
    k->GetTextList() = QStringList{a.Text};
    k->GetText2List() = QStringList{a.Text2};
    k->SetMengeAusVerlegeraster(a.MengeAusVerlegeraster());
    for (int i = 1; i <= 3; ++i) {
        k->SetMehrpreis(i, a.GetMehrpreis(i));
        k->SetMengenTyp(i, a.GetMengenTyp(i));
    }
    if (a.Artikel->Kalk) {
        // Zero means no statement and keeps the earlier value. Since children are lent after their
        // parent, the last non-zero dimension wins, for width and length separately.
        if (a.Artikel->Kalk->Deckbreite != 0)
            pos.Deckbreite = a.Artikel->Kalk->Deckbreite;
        if (a.Artikel->Kalk->Decklaenge != 0)
            pos.Decklaenge = a.Artikel->Kalk->Decklaenge;
    }
    leihlinks.append(k);
    l.Add(k);
    for (int i = 0; i < a.Count(); ++i)
        if (auto* child = dynamic_cast<TVubAusfuehrung*>(a.Items(i)); child && child->Artikel)
            lendLinks(pos, *child);
}

// Replaces the link's factor by a quantity per unit of the object: elements per area for a
// surface, lines per length for an edge. Whatever cannot be measured falls back to the factor.
double CreatePosRun::mengeAusVerlegeraster(const TVubKalkLink& k) const
{
    if (auto* f = dynamic_cast<TFlaeche*>(objekt)) {
        TVerlegeraster* raster = f->GetVerlegeraster();
        if (!raster)
            return k.Faktor;
        double elemente = 0;
        // Whole and cut tiles are added up: 480 and 20 on an area of 50 give 10 per unit. A
        // missing list counts as empty.
        for (int liste : {int(TVerlegeraster::Ziegel), int(TVerlegeraster::Schneidziegel)})
            if (TCADBase* e = raster->Liste(liste))
                elemente += e->Count();
        const double flaeche = f->GetMenge(true);
        // Written as a negated comparison so that a NaN area is caught too, not only zero and
        // negative ones.
        if (!(flaeche > 0) || !std::isfinite(elemente / flaeche)) {
            WriteLog(QStringLiteral("CreatePosKalk: Fläche ohne Menge, Faktor der Verknüpfung bleibt"), llWarnung);
            return k.Faktor;
        }
        return elemente / flaeche;
    }
    if (auto* kante = dynamic_cast<TKante*>(objekt)) {
        // The first area of the edge takes precedence. An edge without any area gets spacing 0 and
        // so ends in the fallback below.
        TFlaeche* f = kante->Flaeche1 ? kante->Flaeche1 : kante->Flaeche2;
        const double abstand = f ? f->Lattabstand : 0;
        // A zero or negative spacing would put an infinite quantity into the bill.
        if (!(abstand > 0)) {
            WriteLog(QStringLiteral("CreatePosKalk: Verlegeabstand %1 nicht größer 0, Faktor der Verknüpfung bleibt")
                         .arg(abstand),
                     llWarnung);
            return k.Faktor;
        }
        // A spacing of 0.25 gives 4 per unit of length.
        return 1.0 / abstand;
    }
    return k.Faktor;
}

// Adds one calculation line for the link and carries the article's times, dimensions and discount
// over to the position. Times add up over the links, while dimensions, short text and discount are
// overwritten, so their last writer counts.
bool CreatePosRun::createPosKalk(TVubPosition& pos, TVubKalkLink& k)
{
    auto zeile = std::make_unique<TVubProjektKalkulation>();
    TVubLeistung* a = k.Artikel;
    // A link without an article still leaves a visible line, with quantity 1 regardless of its
    // factor.
    if (!a) {
        zeile->Name = Translate(QStringLiteral("<Keine Bezeichnung>"));
        zeile->Menge = 1.0;
        zeile->Mengeneinheit = Translate(QStringLiteral("Stck."));
        pos.Add(zeile.release());
        return true;
    }
    // The article's choice of an earlier position gives way to what the
    // project remembers now: each position prices its articles by it.
    pruefeMitProjekt(*a, keys);
    // The dialog opens only if a choice is missing and the remembered ones do not fill it. Without
    // a hook the article is priced with the choice as it stands.
    if (a->ChosenVariants.size() < a->VariantLists.size() && !ApplyVariantChoice(*a, keys) && VariantDialogHook) {
        VariantDialogHook(*a, &keys, false, nullptr, false);
        if (LVAbbruchStatus != lvaLaeuft)
            return false;
    }
    if (a->Kalk) {
        const QString name = a->Name;
        // GetName evaluates the article's Name, so the text is put there for the duration of the
        // call and the saved name is put back. The article carries a wrong name in between, so
        // nothing else may read it during the call.
        const auto expand = [&](const QString& text) {
            a->Name = text;
            QString result = a->GetName();
            a->Name = name;
            return result;
        };
        zeile->SetURL(expand(a->Kalk->Weblink));
        zeile->SetLangtext(expand(a->Kalk->PdfLink));
        // One positive dimension is enough to take over both, together with the calculation data:
        // a length of 0.4 with a width of 0 also sets the position's width to 0.
        if (a->Kalk->Decklaenge > 0 || a->Kalk->Deckbreite > 0) {
            pos.Decklaenge = a->Kalk->Decklaenge;
            pos.Deckbreite = a->Kalk->Deckbreite;
            pos.SetKalk(static_cast<TVubKalk*>(a->Kalk->Clone()));
        }
    }
    if (k.GetMehrpreis(2) || k.GetMehrpreis(1) || k.GetMehrpreis(3))
        mehrpreisLink = &k;
    // The times are added to what earlier links left: 10 minutes plus a factor of 3 times 2
    // minutes gives 16.
    pos.SetBaustellenzeit(pos.Baustellenzeit + k.Faktor * a->Baustellenzeit);
    pos.SetWerkstattzeit(pos.Werkstattzeit + k.Faktor * a->Werkstattzeit);
    zeile->Name = a->GetName();
    // Every line: the text holds the quantity script.
    zeile->Text = k.Text ? k.Text->join(QStringLiteral("\r\n")) : QString();
    zeile->Menge = k.Faktor;
    zeile->SourceID = k.GetArtikelKey();
    if (k.MengeAusVerlegeraster() && objekt)
        zeile->Menge = mengeAusVerlegeraster(k);
    // Applies to the plain factor as well as to the grid quantity: 10 per unit with a factor of
    // 0.9 becomes 9.
    if (auto* f = dynamic_cast<TFlaeche*>(objekt))
        zeile->Menge *= f->GetAbzugsfaktor();
    // The maker article's number takes precedence; GetHAN is asked only if there is none and the
    // calculation data has a name. The additional records are cloned, so the line does not share
    // them with the maker article.
    TVubHerstellerArtikelnummer* han = a->FindHerstellerArtikel();
    if (han)
        zeile->Artikelnummer = han->Artikelnummer;
    else if (a->Kalk && !a->Kalk->Name.isEmpty())
        zeile->Artikelnummer = a->GetHAN();
    if (han)
        for (int i = 0; i < han->Zusatzdaten->Count(); ++i)
            if (const TVubBase* record = han->Zusatzdaten->Child(i))
                zeile->Add(record->Clone());
    // Has to follow the assignment of the line's Text, which is searched for field names.
    attachNamedFields(*zeile, *a, han);
    // Replaces the article number that run set earlier, and each further link replaces it again,
    // even with an empty number.
    pos.SetKurztext(zeile->Artikelnummer);
    zeile->Mengeneinheit = a->Mengeneinheit;
    zeile->Verschnit = a->Kalk ? a->Kalk->Verschnitt : 0;

    // The discount is a percentage: a price of 200 with 20 gives a line price of 160, while
    // Artikelpreis keeps 200.
    const double d = GetRabattFuerLeistung(*a);
    const double preis = a->GetPreis();
    pos.Artikelpreis = preis;
    if (d != 0) {
        pos.Rabatt = d;
        pos.LieferantName = AktuellerLieferantName();
        zeile->Preis = (100 - d) * preis / 100;
        // Expresses the discount as a surcharge on the reduced price, so that it leads back to the
        // list price: 200 / 160 - 1 gives 25 percent. The test for 0 prevents a division by zero
        // at a discount of 100.
        if (RabattAlsZuschlag && zeile->Preis != 0)
            pos.Setgpm((preis / zeile->Preis - 1) * 100);
    } else {
        zeile->Preis = preis;
    }
    zeile->Preisbasis = a->Preiseinheit;
    pos.Add(zeile.release());
    return true;
}

// The individual fields the line's text names, as "name=value" lines: those
// of the maker article when there is one, else the article's own.
void attachNamedFields(TVubProjektKalkulation& zeile, TVubLeistung& a, const TVubHerstellerArtikelnummer* han)
{
    // The chosen list decides only which fields are considered; the values come from the article's
    // GetFeldwert.
    const TVubBase* felder = han ? han->Individualfelder.get() : a.IndividualFields.get();
    if (!felder || zeile.Text.isEmpty())
        return;
    for (int i = 0; i < felder->Count(); ++i) {
        auto* feld = dynamic_cast<const TVubIndividualFeld*>(felder->Items(i));
        const TVubIFFieldDes* des = feld ? feld->Beschreibung : nullptr;
        // The name may appear anywhere in the text and in any case. Zusatzzeilen is created with
        // the first hit and otherwise stays as it was.
        if (!des || des->Name.isEmpty() || !zeile.Text.contains(des->Name, Qt::CaseInsensitive))
            continue;
        if (!zeile.Zusatzzeilen)
            zeile.Zusatzzeilen = std::make_unique<QStringList>();
        // The value of the current choice, the maker article's first.
        zeile.Zusatzzeilen->append(des->Name + QLatin1Char('=')
                                   + a.GetFeldwert(QStringLiteral("IF.") + des->Name, false, false, false));
    }
}

bool typPasst(const TMengenTyp& link, const TMengenTyp& position)
{
    // Sub-kind 0 of the roof areas stands for all of them: it matches a position of sub-kind 4,
    // whereas a link with sub-kind 2 matches only sub-kind 2.
    if (link.HauptTyp == htDachflaechen && link.UnterTyp == 0)
        return position.HauptTyp == htDachflaechen;
    return link == position;
}

// With a model object on both sides the listed position must lie beside it:
// an area of the edge, or an edge that meets the point.
bool objektPasst(TCADBase* objekt, const TMengenTyp& link, TVubPosition& position)
{
    // If either side lacks an object, there is no neighbourhood to check and the match by type is
    // enough.
    TCADBase* anderes = objekt ? position.GetCADObjekt() : nullptr;
    if (!anderes)
        return true;
    // Stricter than typPasst: once both objects exist, sub-kind 0 no longer stands for the other
    // sub-kinds.
    if (link.HauptTyp != htDachflaechen || position.MengenTyp.HauptTyp != htDachflaechen
        || link.UnterTyp != position.MengenTyp.UnterTyp)
        return false;
    if (auto* kante = dynamic_cast<TKante*>(objekt))
        return anderes == kante->Flaeche1 || anderes == kante->Flaeche2;
    if (auto* punkt = dynamic_cast<TPunkt*>(objekt)) {
        auto* k = dynamic_cast<TKante*>(anderes);
        const RPunkt ort = punkt->GetPosition();
        return k && ((k->StartPunkt && k->StartPunkt->IsAt(ort)) || (k->EndPunkt && k->EndPunkt->IsAt(ort)));
    }
    return true;
}

// For each surcharge kind set on the link, looks up an earlier position of the matching type and
// adds its lines with negative quantity, scaled by the article's cover dimensions. The covered
// share of that position is thereby deducted from this one.
void CreatePosRun::mehrpreispositionen(TVubPosition& pos)
{
    const QList<TVubPosition*>* bisher = BisherigePositionen ? BisherigePositionen() : nullptr;
    if (!bisher || !mehrpreisLink->Artikel)
        return;
    TVubKalk* kalk = mehrpreisLink->Artikel->Kalk.get();
    if (!kalk)
        return;
    // Writes the clamped values back into the article's own data, not into a local copy. A
    // negative dimension would turn the deduction into an addition.
    kalk->Decklaenge = std::max(0.0, kalk->Decklaenge);
    kalk->Deckbreite = std::max(0.0, kalk->Deckbreite);
    struct Art {
        int index;
        const char* name;
        const char* suffix;
        double mass;
    };
    // Index selects the surcharge setting of the link, mass the scale: length, width, or their
    // product for points. The array order is the order of the lines in the position.
    const Art arten[] = {
        {2, "Mehrpreisposition (Decklänge) ", " (Decklänge)", kalk->Decklaenge},
        {1, "Mehrpreisposition (Deckbreite) ", " (Deckbreite)", kalk->Deckbreite},
        {3, "Mehrpreisposition (Dachpunkte) ", " (Dachpunkte)", kalk->Deckbreite * kalk->Decklaenge},
    };
    for (const Art& art : arten) {
        if (!mehrpreisLink->GetMehrpreis(art.index))
            continue;
        const TMengenTyp typ = mehrpreisLink->GetMengenTyp(art.index);
        TVubPosition* match = nullptr;
        // The first position that fits in type and location is used, and later ones are ignored.
        for (TVubPosition* p : *bisher)
            if (p && typPasst(typ, p->MengenTyp) && objektPasst(objekt, typ, *p)) {
                match = p;
                break;
            }
        if (!match)
            continue;
        // A heading that carries only a name, so it must be added before the copied lines.
        auto* kopf = new TVubProjektKalkulation;
        kopf->Name = Translate(QString::fromUtf8(art.name)) + match->Name;
        pos.Add(kopf);
        for (int i = 0; i < match->Count(); ++i) {
            auto* z = match->Zeile(i);
            if (!z)
                continue;
            // Works on a clone, so the earlier position keeps its lines. With a cover length of
            // 0.5, a quantity of 4 becomes -2.
            auto* copy = static_cast<TVubProjektKalkulation*>(z->Clone());
            copy->Menge = z->Menge * -art.mass;
            pos.Add(copy);
        }
        // The joined name is a temporary that lives until the call ends, which is long enough
        // because zeitZeile converts it to a string of its own.
        if (match->Baustellenzeit > 0)
            zeitZeile(pos, (QByteArray("Baustellenzeit Basis") + art.suffix).constData(), -match->Baustellenzeit * art.mass,
                      "min (B)");
        if (match->Werkstattzeit > 0)
            zeitZeile(pos, (QByteArray("Werkstattzeit Basis") + art.suffix).constData(), -match->Werkstattzeit * art.mass,
                      "min (W)");
    }
}

} // namespace

TVubPosition* TVubLeistung::CreatePos(TVariantChoices* keys, TCADBase* objekt, TVubPosition* position, bool immerFragen,
                                      bool dollarErsetzen, bool zusatzfelder, bool standardText)
{
    // Stands in when the caller passes no choices; what is remembered in it is lost on return. It
    // is declared before the run because the run refers to it.
    TVariantChoices own;
    CreatePosRun run(*this, keys ? *keys : own, objekt);
    return run.run(position, immerFragen, dollarErsetzen, zusatzfelder, standardText);
}

// Builds the position of the article with this variant's own links added to it for the duration of
// the call, then attaches the variant's other children as sub-positions. Without an article there
// is no position.
TVubPosition* TVubLeistungsVariant::CreatePos(TVariantChoices* keys, TCADBase* objekt, TVubPosition* position)
{
    if (!Artikel)
        return nullptr;
    QList<TVubKalkLink*> geliehen;
    for (int i = 0; i < Count(); ++i)
        if (auto* k = dynamic_cast<TVubKalkLink*>(Items(i))) {
            geliehen.append(k);
            Artikel->Add(k);
        }
    // Takes the links out of the article again on every way out, including the early return and an
    // exception. They are not deleted, because they still belong to the variant.
    struct Zurueck {
        TVubLeistung* artikel;
        QList<TVubKalkLink*>& links;
        ~Zurueck()
        {
            for (TVubKalkLink* k : links)
                artikel->Extract(k);
        }
    } zurueck{Artikel, geliehen};
    TVubPosition* pos = Artikel->CreatePos(keys, objekt, position, false, false, false, false);
    if (!pos)
        return nullptr;
    if (objekt)
        pos->SetMengenTyp(objekt->GetMengenTyp());
    // Nested variants recurse, and plain Leistungen run directly. Each sub-position keeps the
    // quantity its own run took from the object, and a null result is left out.
    for (int i = 0; i < Count(); ++i) {
        TVubPosition* unter = nullptr;
        if (auto* lv = dynamic_cast<TVubLeistungsVariant*>(Items(i)))
            unter = lv->CreatePos(keys, objekt, nullptr);
        else if (auto* leistung = dynamic_cast<TVubLeistung*>(Items(i)))
            unter = leistung->CreatePos(keys, objekt, nullptr, false, false, false, false);
        if (unter)
            pos->GetUnterpositionen()->Add(unter);
    }
    return pos;
}
