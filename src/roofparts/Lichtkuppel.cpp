/*
 * Builds a rooflight for a flat roof as a set of areas, works out its opening through the shared
 * LK calculation, and moves its product data through the binary stream and XML. BuildGeometrie
 * turns the fields into child areas, with the base outline first. WinkelAktualisieren goes the
 * other way and reads the turn back from that outline, so it has to run before the angle is saved
 * or the geometry is rebuilt. Choices such as form, mounting and size basis are small codes that
 * index the word tables below: XML carries the words, the stream the numbers. Lengths are held in
 * metres.
 */
#include "roofparts/Lichtkuppel.h"

#include "cad/Flaeche.h"
#include "cad/Modellhilfen.h"
#include "cad/aufmasskonstanten.h"
#include "flatroof/lichtkuppelnu.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"

#include <cmath>
#include <cstring>
#include <numbers>

QIV_DEFINE_CLASS(TLichtkuppel);

namespace {

const auto& KindWoerter = LKSatzartNamen;
// The position of a word is its stored code, so reordering a table would change the meaning of
// values already saved. New words belong at the end, and the limits in Load and SaveToXML have to
// grow with them.
constexpr const char* FormWoerter[] = {"rechteckig", "rund"};
const auto& ReferenceWoerter = LKMassbezugNamen;
constexpr const char* MountingWoerter[] = {"a", "b", "c"};
constexpr const char* SizeBasisWoerter[] = {"outer", "list"};
constexpr const char* QuelleWoerter[] = {"", "list", "user"};

// The code of the word among the words; 0 for any other text.
template <size_t N>
quint8 code(const char* wort, const char* const (&woerter)[N])
{
    // Starts at 1 because entry 0 is also the answer for unknown text: "rund" gives 1, while
    // "rechteckig" and a misspelt word both give 0.
    for (size_t i = 1; i < N; ++i)
        if (std::strcmp(wort, woerter[i]) == 0)
            return quint8(i);
    return 0;
}

// A stream byte kept only up to its limit.
quint8 bis(quint8 wert, quint8 grenze, quint8 sonst = 0)
{
    // A value over the limit becomes sonst and is not cut to the limit: 7 with limit 2 gives 0,
    // not 2.
    return wert <= grenze ? wert : sonst;
}

QString quelleText(quint8 quelle)
{
    return Translate(LKHerkunftName(quelle));
}

} // namespace

TLichtkuppel::TLichtkuppel(double groesseMm) : TFlachdachsystem(groesseMm)
{
    // Runs in the body, when the members already have their defaults, because BuildGeometrie reads
    // Form, WallHeight and DomePitch.
    BuildGeometrie();
}

// Both readers, stream and XML, end with these limits. The upper one keeps the tangent in
// BuildGeometrie moderate: about 5.7 at 80 degrees, but without bound towards 90.
void TLichtkuppel::grenzenPruefen()
{
    if (WallHeight < 0)
        WallHeight = 0;
    if (DomePitch < 0)
        DomePitch = 0;
    if (DomePitch > 80)
        DomePitch = 80;
}

// Builds base, walls and top around the origin, with the base at Z = 0. It only appends, so it
// needs an empty child list: WinkelAktualisieren relies on the base outline being child 0. A round
// part with walls and a dome gets 1 + 24 + 96 + 24 = 145 children, a square one with walls and a
// pitched top 1 + 4 + 4 = 9.
void TLichtkuppel::BuildGeometrie()
{
    const bool rund = Form == 1;
    double l = 0;
    if (rund) {
        // Without a usable diameter the general Size steps in. Size is then set from the result,
        // so the two agree afterwards.
        if (!(Diameter > 0))
            Diameter = Size;
        Size = Diameter;
        Add(KreisOderRechteck(true, Diameter, 0, 0).release());
    } else {
        if (!(Width > 0))
            Width = Size;
        Size = Width;
        // A missing length makes the part square for the geometry only; the Length field itself
        // stays as it is.
        l = Length > 0 ? Length : Width;
        Add(KreisOderRechteck(false, Width, l, Angle).release());
    }
    const double h = std::max(0.0, WallHeight);
    double g = 0;
    if (rund)
        g = LKKuppelhoehe(Diameter / 2);
    else if (DomePitch > 0)
        g = std::tan(std::min(DomePitch, 80.0) * std::numbers::pi / 180) * std::min(Width, l) / 2;
    // With neither wall nor rise the part stays a single flat area. AlteAufwerten leaves such a
    // part uncounted for this reason.
    if (h <= 1e-6 && g <= 1e-6)
        return;

    std::vector<RPunkt> unten, oben;
    RPunkt r1{}, r2{};
    int n = 0;
    if (rund) {
        // 24 corners, one every 15 degrees, running counter-clockwise seen from above.
        n = 24;
        const double r = Diameter / 2;
        if (r <= 1e-6)
            return;
        for (int i = 0; i < n; ++i) {
            const double w = 2 * std::numbers::pi * i / n;
            unten.push_back({r * std::cos(w), r * std::sin(w), 0});
            oben.push_back({r * std::cos(w), r * std::sin(w), h});
        }
    } else {
        n = 4;
        if (Width <= 1e-6 || l <= 1e-6)
            return;
        const double a = Angle * std::numbers::pi / 180;
        const double c = std::cos(a), s = std::sin(a);
        // Turns a point about the Z axis by Angle, so walls, ridge and top share one turn.
        auto gedreht = [&](double x, double y, double z) { return RPunkt{x * c - y * s, x * s + y * c, z}; };
        // The corner order matters below: edges 0-1 and 2-3 have the length Width, edges 1-2 and
        // 3-0 the length l. The roof faces are chosen by these numbers.
        for (auto [x, y] : {std::pair{-Width / 2, -l / 2}, std::pair{Width / 2, -l / 2}, std::pair{Width / 2, l / 2},
                            std::pair{-Width / 2, l / 2}}) {
            unten.push_back(gedreht(x, y, 0));
            oben.push_back(gedreht(x, y, h));
        }
        // The ridge runs along the longer side and is as long as the difference of the sides,
        // which gives all four roof faces the same pitch. With Width 2 and l 1 it reaches from X =
        // -0.5 to 0.5, half the shorter side away from each end.
        if (l < Width) {
            r1 = gedreht(-(Width - l) / 2, 0, h + g);
            r2 = gedreht((Width - l) / 2, 0, h + g);
        } else {
            r1 = gedreht(0, -(l - Width) / 2, h + g);
            r2 = gedreht(0, (l - Width) / 2, h + g);
        }
    }
    auto flaeche = [this](std::initializer_list<RPunkt> ecken) {
        // The span only looks at the corners of the initializer list, which live until the call
        // ends.
        Add(NeueTeilflaeche(std::span<const RPunkt>(ecken.begin(), ecken.size())).release());
    };
    // The last corner is followed by the first, so the loops below close the outline: for n = 4,
    // corner 3 leads to 0.
    auto naechster = [n](int i) { return (i + 1) % n; };
    // Walls of no height are left out, as their corners would coincide. The corner order runs
    // counter-clockwise seen from outside.
    if (h > 1e-6)
        for (int i = 0; i < n; ++i)
            flaeche({unten[i], unten[naechster(i)], oben[naechster(i)], oben[i]});
    // Walls without a rise are closed by one flat lid at wall height.
    if (g <= 1e-6) {
        Add(NeueTeilflaeche(oben).release());
        return;
    }
    if (rund) {
        const double r = Diameter / 2;
        // Ring 0 is the top edge of the wall, so the first band of the dome joins it without a
        // gap.
        std::vector<std::vector<RPunkt>> ringe{oben};
        for (int k = 1; k <= 4; ++k) {
            double rk = 0, hk = 0;
            // The helper gives radius and height of step k of 5; that height counts from the
            // wall's top, hence the h added below.
            LKKuppelStuetzpunkt(r, g, k, 5, rk, hk);
            std::vector<RPunkt> ring;
            for (int i = 0; i < n; ++i) {
                const double w = 2 * std::numbers::pi * i / n;
                ring.push_back({rk * std::cos(w), rk * std::sin(w), hk + h});
            }
            ringe.push_back(ring);
        }
        const RPunkt scheitel{0, 0, h + g};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < n; ++i)
                flaeche({ringe[k][i], ringe[k][naechster(i)], ringe[k + 1][naechster(i)], ringe[k + 1][i]});
        // The innermost ring closes with triangles to one apex point; quads there would have two
        // equal corners.
        for (int i = 0; i < n; ++i)
            flaeche({ringe[4][i], ringe[4][naechster(i)], scheitel});
        return;
    }
    const std::vector<RPunkt>& t = oben;
    // Unequal sides give a hipped top of two triangles and two four-cornered faces along the
    // ridge. r1 and r2 change their place with the longer side, so each case has its own corner
    // lists.
    if (std::fabs(Width - l) > 1e-6) {
        if (l <= Width) {
            flaeche({t[0], t[1], r2, r1});
            flaeche({t[1], t[2], r2});
            flaeche({t[2], t[3], r1, r2});
            flaeche({t[3], t[0], r1});
        } else {
            flaeche({t[0], t[1], r1});
            flaeche({t[1], t[2], r2, r1});
            flaeche({t[2], t[3], r2});
            flaeche({t[3], t[0], r1, r2});
        }
    } else {
        // For equal sides the ridge shrinks to a point. The middle of a diagonal is the centre at
        // any turn.
        const RPunkt spitze{(t[0].X + t[2].X) / 2, (t[0].Y + t[2].Y) / 2, h + g};
        for (int i = 0; i < 4; ++i)
            flaeche({t[i], t[naechster(i)], spitze});
    }
}

void TLichtkuppel::NeuAufbauen()
{
    // The changed flag is set here and not in the rebuild itself; AlteAufwerten rebuilds without
    // setting it.
    GeometrieAmOrt();
    SetModified(true);
}

// Takes the angle from the base outline, which may have been turned as geometry since Angle was
// set. A round part has no direction to read, and Angle keeps its value when none can be found.
void TLichtkuppel::WinkelAktualisieren()
{
    if (Form != 0 || Count() == 0)
        return;
    double w = 0;
    if (auto* f = dynamic_cast<TFlaeche*>(Child(0)); f && FlaecheWinkel(*f, w))
        Angle = w;
}

// Rebuilds parts that hold nothing but the base outline, and returns how many gained areas. Only
// direct children of teile are looked at, and a part with walls or a top is passed over, so a
// second run does not rebuild it.
int TLichtkuppel::AlteAufwerten(TCADBase& teile)
{
    int n = 0;
    for (int i = 0; i < teile.Count(); ++i) {
        auto* licht = dynamic_cast<TLichtkuppel*>(teile.Child(i));
        if (!licht || licht->Count() != 1)
            continue;
        // Must come before the rebuild, which draws with Angle and would otherwise lose the turn
        // found in the old outline.
        licht->WinkelAktualisieren();
        licht->GeometrieAmOrt();
        if (licht->Count() > 1)
            ++n;
    }
    return n;
}

// Translates the fields into the input of the opening calculation. With SizeBasis 1 the size is a
// list size that needs an allowance; otherwise it counts as the outer size.
void TLichtkuppel::EinbauEingabe(TLKEinbauEingabe& e) const
{
    // The defaults come first, so what is not set below keeps them; a PlankHeight of 0, for
    // example, leaves the default Bohlenhoehe.
    LKEinbauEingabeVorgabe(e);
    if (SizeBasis == 1) {
        e.MitHerstellerangabe = true;
        e.ZuschlagFehlt = AllowanceSource == 0;
        e.ZuschlagQuelle = quelleText(AllowanceSource);
        if (PlankHeight > 0)
            e.Bohlenhoehe = PlankHeight;
    } else {
        e.NachAussenmass = true;
    }
    e.Massbezug = Reference;
    const bool rund = Form == 1;
    // A round part gives its diameter for both sides.
    e.ListenB = rund ? Diameter : Width;
    e.ListenL = rund ? Diameter : Length;
    e.Einbauart = Mounting;
    // Zero stands for "not given" in the fields, while the calculation receives -1 for it. The
    // allowance is the exception and passes 0, with ZuschlagFehlt telling an absent one apart.
    e.Wanddicke = WallThickness > 0 ? WallThickness : -1;
    e.WanddickeVorgabe = -1;
    e.Flansch = Flange > 0 ? Flange : -1;
    e.Bohlenbreite = PlankWidth > 0 ? PlankWidth : -1;
    e.Zuschlag = Allowance > 0 ? Allowance : 0;
    e.Kranzausfuehrung = DaylightCurb;
}

void TLichtkuppel::BerechneAussparung(TLKAussparungEinbau& ergebnis) const
{
    TLKEinbauEingabe e;
    EinbauEingabe(e);
    LKAussparungBerechnen(ergebnis, e);
}

bool TLichtkuppel::GetAussenmass(double& breite, double& laenge) const
{
    // Both results are zeroed first, so a caller that gets false never sees old values.
    breite = laenge = 0;
    if (SizeBasis != 1)
        return false;
    TLKAussparungEinbau r;
    BerechneAussparung(r);
    if (!r.Berechnet)
        return false;
    breite = r.BreiteA;
    laenge = r.LaengeA;
    return true;
}

void TLichtkuppel::GetAussparungsHinweis(QString& text) const
{
    // The text is emptied in the other cases, so callers can test it for content.
    text = SizeBasis == 1 && AllowanceSource == 0 ? Translate(QStringLiteral("Maß fehlt - Aussparung nicht berechnet"))
                                                   : QString();
}

void TLichtkuppel::ReadProduktXML(pugi::xml_node node)
{
    auto wort = [&](const char* name) { return node.attribute(name).value(); };
    auto zahl = [&](const char* name, double vorgabe = 0) { return XmlZahl(node, name, vorgabe); };
    auto textVon = [&](const char* name) { return QString::fromUtf8(wort(name)); };
    auto ganz = [&](const char* name, int grenze) {
        const int v = SafeStrToInt(textVon(name));
        // A number out of range counts as not given: DaylightCurb 7 becomes 0, not 3.
        return quint8(v >= 0 && v <= grenze ? v : 0);
    };
    Kind = code(wort("Kind"), KindWoerter);
    Form = code(wort("Form"), FormWoerter);
    CatalogId = textVon("CatalogId");
    Width = zahl("Width");
    Length = zahl("Length");
    Diameter = zahl("Diameter");
    Reference = code(wort("Reference"), ReferenceWoerter);
    CurbHeight = zahl("CurbHeight");
    Mounting = code(wort("Mounting"), MountingWoerter);
    WallThickness = zahl("WallThickness");
    WallThicknessSource = textVon("WallThicknessSource");
    PlankWidth = zahl("PlankWidth");
    PlankHeight = zahl("PlankHeight");
    Flange = zahl("Flange");
    Allowance = zahl("Allowance");
    DaylightCurb = ganz("DaylightCurb", 3);
    FallThroughSafe = ganz("FallThroughSafe", 2);
    SmokeVent = ganz("SmokeVent", 2);
    Angle = zahl("Angle");
    // Missing wall height and pitch get real defaults, 0.1 m and 20 degrees, whereas an explicit 0
    // stays 0. SaveToXML therefore writes both even when they are zero.
    WallHeight = zahl("WallHeight", 0.1);
    DomePitch = zahl("DomePitch", 20);
    grenzenPruefen();
    SizeBasis = code(wort("SizeBasis"), SizeBasisWoerter);
    AllowanceSource = code(wort("AllowanceSource"), QuelleWoerter);
    FlangeSource = code(wort("FlangeSource"), QuelleWoerter);
    PlankWidthSource = code(wort("PlankWidthSource"), QuelleWoerter);
    PlankHeightSource = code(wort("PlankHeightSource"), QuelleWoerter);
    OpeningSource = textVon("OpeningSource");
    ListReference = textVon("ListReference");
    ListCheck = std::strcmp(wort("ListCheck"), "1") == 0;
    // The allowance per side wins over Allowance when both are present. SizeBasis has to be read
    // before this point.
    if (SizeBasis == 1 && node.attribute("AllowancePerSide"))
        Allowance = zahl("AllowancePerSide");
    if (Allowance < 0)
        Allowance = 0;
}

// Reads the fields in the order Save writes them, in blocks by class version. A new field needs a
// new block at the end, a line in Save and a reset here; otherwise older streams would be read out
// of step. The geometry is not rebuilt here.
void TLichtkuppel::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    // A fresh object supplies the defaults for wall height and pitch, so streams older than
    // version 2 get the same values as a new part.
    const TLichtkuppel vorgabe;
    // The object may have been used before, so fields that an older stream lacks must not keep
    // their old content.
    Kind = Form = Reference = Mounting = DaylightCurb = FallThroughSafe = SmokeVent = 0;
    Width = Length = Diameter = CurbHeight = WallThickness = PlankWidth = PlankHeight = Flange = Allowance = Angle = 0;
    CatalogId.clear();
    WallThicknessSource.clear();
    WallHeight = vorgabe.WallHeight;
    DomePitch = vorgabe.DomePitch;
    SizeBasis = AllowanceSource = FlangeSource = PlankWidthSource = PlankHeightSource = 0;
    OpeningSource.clear();
    ListReference.clear();
    ListCheck = false;
    if (v >= 1) {
        // The byte is consumed even when its value is rejected, which keeps the reading position
        // right for the next field.
        Kind = bis(reader.ReadByte(), 2);
        Form = bis(reader.ReadByte(), 1);
        Width = reader.ReadDouble();
        Length = reader.ReadDouble();
        Diameter = reader.ReadDouble();
        Reference = bis(reader.ReadByte(), 5);
        CurbHeight = reader.ReadDouble();
        CatalogId = reader.ReadString();
        Mounting = bis(reader.ReadByte(), 2);
        WallThickness = reader.ReadDouble();
        WallThicknessSource = reader.ReadString();
        PlankWidth = reader.ReadDouble();
        PlankHeight = reader.ReadDouble();
        Flange = reader.ReadDouble();
        Allowance = reader.ReadDouble();
        DaylightCurb = bis(reader.ReadByte(), 3);
        FallThroughSafe = bis(reader.ReadByte(), 2);
        SmokeVent = bis(reader.ReadByte(), 2);
        Angle = reader.ReadDouble();
    }
    if (v >= 2) {
        WallHeight = reader.ReadDouble();
        DomePitch = reader.ReadDouble();
    }
    if (v >= 3) {
        SizeBasis = bis(reader.ReadByte(), 1);
        AllowanceSource = bis(reader.ReadByte(), 2);
        FlangeSource = bis(reader.ReadByte(), 2);
        PlankWidthSource = bis(reader.ReadByte(), 2);
        PlankHeightSource = bis(reader.ReadByte(), 2);
        OpeningSource = reader.ReadString();
        ListReference = reader.ReadString();
        ListCheck = reader.ReadByte() == 1;
    }
    grenzenPruefen();
}

void TLichtkuppel::Save(TQivWriteReader& writer)
{
    // Has to run before Angle is written, as the outline may have been turned since.
    WinkelAktualisieren();
    // Save writes the full set of fields, so the version is set to the current one even for a part
    // loaded from an older stream.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteByte(Kind);
    writer.WriteByte(Form);
    writer.WriteDouble(Width);
    writer.WriteDouble(Length);
    writer.WriteDouble(Diameter);
    writer.WriteByte(Reference);
    writer.WriteDouble(CurbHeight);
    writer.WriteString(CatalogId);
    writer.WriteByte(Mounting);
    writer.WriteDouble(WallThickness);
    writer.WriteString(WallThicknessSource);
    writer.WriteDouble(PlankWidth);
    writer.WriteDouble(PlankHeight);
    writer.WriteDouble(Flange);
    writer.WriteDouble(Allowance);
    writer.WriteByte(DaylightCurb);
    writer.WriteByte(FallThroughSafe);
    writer.WriteByte(SmokeVent);
    writer.WriteDouble(Angle);
    writer.WriteDouble(WallHeight);
    writer.WriteDouble(DomePitch);
    writer.WriteByte(SizeBasis);
    writer.WriteByte(AllowanceSource);
    writer.WriteByte(FlangeSource);
    writer.WriteByte(PlankWidthSource);
    writer.WriteByte(PlankHeightSource);
    writer.WriteString(OpeningSource);
    writer.WriteString(ListReference);
    writer.WriteByte(ListCheck ? 1 : 0);
}

void TLichtkuppel::Assign(TCADBase& source)
{
    inherited::Assign(source);
    // A source of another class passes on only what the base takes over; the fields below then
    // keep their values. A field added to the class must be added here too, or copies lose it.
    auto* q = dynamic_cast<TLichtkuppel*>(&source);
    if (!q)
        return;
    Size = q->Size;
    Kind = q->Kind;
    Form = q->Form;
    Width = q->Width;
    Length = q->Length;
    Diameter = q->Diameter;
    Reference = q->Reference;
    CurbHeight = q->CurbHeight;
    CatalogId = q->CatalogId;
    Mounting = q->Mounting;
    WallThickness = q->WallThickness;
    WallThicknessSource = q->WallThicknessSource;
    PlankWidth = q->PlankWidth;
    PlankHeight = q->PlankHeight;
    Flange = q->Flange;
    Allowance = q->Allowance;
    DaylightCurb = q->DaylightCurb;
    FallThroughSafe = q->FallThroughSafe;
    SmokeVent = q->SmokeVent;
    Angle = q->Angle;
    WallHeight = q->WallHeight;
    DomePitch = q->DomePitch;
    SizeBasis = q->SizeBasis;
    AllowanceSource = q->AllowanceSource;
    FlangeSource = q->FlangeSource;
    PlankWidthSource = q->PlankWidthSource;
    PlankHeightSource = q->PlankHeightSource;
    OpeningSource = q->OpeningSource;
    ListReference = q->ListReference;
    ListCheck = q->ListCheck;
}

TCADBase* TLichtkuppel::Clone()
{
    return klonVon(*this);
}

// Level 0 gives the name with the catalogue id, level 1 the dimensions and notes, and higher
// levels an empty text. A rectangular part of 1.2 m by 1.5 m starts level 1 with "120 x 150 cm"
// before translation.
void TLichtkuppel::GetHint(QString& text, int level, bool)
{
    text.clear();
    if (level <= 0) {
        text = Translate(Kind == 2 ? QStringLiteral("Flachdachfenster") : QStringLiteral("Lichtkuppel"));
        if (!CatalogId.isEmpty())
            text += QLatin1Char(' ') + CatalogId;
        return;
    }
    if (level != 1)
        return;
    const bool rund = Form == 1;
    text = rund ? Format(Translate(QStringLiteral("rund Ø %.0f cm")), {Diameter * 100})
                : Format(Translate(QStringLiteral("%.0f x %.0f cm")), {Width * 100, Length * 100});
    text += QStringLiteral(", ") + Translate(QStringLiteral("Einbauart")) + QLatin1Char(' ')
          + QLatin1String(MountingWoerter[Mounting <= 2 ? Mounting : 0]);
    if (CurbHeight > 0)
        text += Format(Translate(QStringLiteral(", Kranzhöhe %.0f cm")), {CurbHeight * 100});
    if (rund)
        text += Format(Translate(QStringLiteral(", Wandhöhe %.0f mm")), {WallHeight * 1000}) + QStringLiteral(", ")
              + Translate(LKStandardKuppelform());
    else
        text += Format(Translate(QStringLiteral(", Wandhöhe %.0f mm, Neigung %.0f°")), {WallHeight * 1000, DomePitch});
    // Only list sizes carry an allowance and a separate outer size. The outer size is shown only
    // if the calculation succeeded, the request to check the value only if the allowance comes
    // from a list.
    if (SizeBasis == 1) {
        if (AllowanceSource != 0)
            text += Format(Translate(QStringLiteral(", Zuschlag je Seite %s mm (%s)")),
                           {LKMmText(Allowance), quelleText(AllowanceSource)});
        double b = 0, l = 0;
        if (GetAussenmass(b, l))
            text += Format(Translate(QStringLiteral(", Außenmaß %s x %s cm")), {LKCmText(b), LKCmText(l)});
        if (ListCheck && AllowanceSource == 1)
            text += QStringLiteral(", ") + Translate(QStringLiteral("Wert bitte an der Herstellerzeichnung prüfen"));
    }
    if (Status != fsGeplant)
        text += QStringLiteral(", ") + FlachdachsystemStatusText(Status);
    QString hinweis;
    GetAussparungsHinweis(hinweis);
    if (!hinweis.isEmpty())
        text += QStringLiteral(" - ") + hinweis;
}

TMengenTyp TLichtkuppel::GetMengenTyp()
{
    // Kind 2 is counted as a roof window, the other kinds as domes, the same split as in GetHint.
    return {htdsfdFenster, Kind == 2 ? quint8(dsfdflDachfenster) : quint8(dsfdflLichtkuppeln)};
}

void TLichtkuppel::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    inherited::PaintDetails(rect, liste);
    for (int i = 0; i < Count(); ++i)
        KantenVon(dynamic_cast<TFlaeche*>(Child(i)), liste, 0x800000, 0);
}

void TLichtkuppel::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    // Brings Angle up to date before it is written below.
    WinkelAktualisieren();
    inherited::SaveToXML(node, width, height);
    pugi::xml_node e = eigenesElement(node);
    // Zero lengths are left out; ReadProduktXML reads a missing length as 0, so nothing is lost.
    auto laenge = [&e](const char* name, double wert) {
        if (wert > 0)
            SetzeAttribut(e, name, TeilZahl(wert));
    };
    auto text = [&e](const char* name, const QString& wert) {
        if (!wert.isEmpty())
            SetzeAttribut(e, name, wert);
    };
    auto ganz = [&e](const char* name, quint8 wert) {
        if (wert != 0)
            SetzeAttribut(e, name, QString::number(wert));
    };
    // Codes beyond the table fall back to word 0, so the index stays inside the array.
    e.append_attribute("Kind") = KindWoerter[Kind <= 2 ? Kind : 0];
    e.append_attribute("Form") = FormWoerter[Form <= 1 ? Form : 0];
    text("CatalogId", CatalogId);
    laenge("Width", Width);
    laenge("Length", Length);
    laenge("Diameter", Diameter);
    e.append_attribute("Reference") = ReferenceWoerter[Reference <= 5 ? Reference : 0];
    laenge("CurbHeight", CurbHeight);
    e.append_attribute("Mounting") = MountingWoerter[Mounting <= 2 ? Mounting : 0];
    laenge("WallThickness", WallThickness);
    text("WallThicknessSource", WallThicknessSource);
    laenge("PlankWidth", PlankWidth);
    laenge("PlankHeight", PlankHeight);
    laenge("Flange", Flange);
    laenge("Allowance", Allowance);
    ganz("DaylightCurb", DaylightCurb);
    ganz("FallThroughSafe", FallThroughSafe);
    ganz("SmokeVent", SmokeVent);
    // Written without a test for zero: a missing WallHeight or DomePitch would come back as 0.1 or
    // 20 instead of 0.
    SetzeAttribut(e, "Angle", TeilZahl(Angle, 4));
    SetzeAttribut(e, "WallHeight", TeilZahl(WallHeight));
    SetzeAttribut(e, "DomePitch", TeilZahl(DomePitch, 2));
    e.append_attribute("SizeBasis") = SizeBasisWoerter[SizeBasis <= 1 ? SizeBasis : 0];
    // Written in addition to Allowance, and preferred to it when read back.
    if (SizeBasis == 1)
        SetzeAttribut(e, "AllowancePerSide", TeilZahl(Allowance, 4));
    const std::pair<const char*, quint8> quellen[] = {{"AllowanceSource", AllowanceSource},
                                                      {"FlangeSource", FlangeSource},
                                                      {"PlankWidthSource", PlankWidthSource},
                                                      {"PlankHeightSource", PlankHeightSource}};
    // Source 0 has no attribute of its own; on reading, the missing attribute yields 0 again.
    for (const auto& [name, wert] : quellen)
        if (wert != 0 && wert <= 2)
            e.append_attribute(name) = QuelleWoerter[wert];
    text("OpeningSource", OpeningSource);
    text("ListReference", ListReference);
    if (ListCheck)
        e.append_attribute("ListCheck") = "1";
}
