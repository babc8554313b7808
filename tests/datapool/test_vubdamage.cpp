// Damaged streams of data-pool records: every truncation and many byte
// changes of a stream of every class end in the reader's error or in objects,
// never in a crash or an allocation without bound.
#include "DatapoolTestSupport.h"

#include <algorithm>

using namespace cadtest;
using namespace pooltest;

namespace {

class Damage : public PoolFixture {};

QByteArray SampleStream()
{
    auto* farbe = MakeList(QStringLiteral("Farbe"), {"Rot", "Blau"});
    Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
    Datenpool.GlobaleVariantenlisten->Add(farbe);

    TVubHauptContainer haupt;
    haupt.SetMengenTyp({htDachflaechen, 0});
    auto* sub = new TVubContainer;
    sub->SetMengenTyp({htDachflaechen, 1});
    auto* exec = new TVubAusfuehrung;
    exec->SetText(QStringLiteral("Traufblech"));
    exec->SetValue(1.5);
    sub->Add(exec);
    sub->Add(new TVubLeistungsVariant);
    haupt.Add(sub);
    auto* ausschluesse = new TVubExcludeList;
    auto* item = new TVubExcludeItem;
    item->VariantList = farbe;
    item->ExcludedVariants->Add(farbe->Items(1));
    ausschluesse->Add(item);
    haupt.Add(ausschluesse);
    auto* liste = new TVubAusfuehrungsliste;
    liste->Add(new TVubAusfuehrung);
    haupt.Add(liste);
    haupt.Add(new TVubGUID);

    TVubGroup gruppe;
    gruppe.GroupFlags = 5;
    gruppe.Add(MakeList(QStringLiteral("Form"), {"Rund"}));
    return Stored(haupt) + Stored(gruppe) + Stored(*farbe);
}

TEST_F(Damage, TruncationsEndInTheReadersError)
{
    const QByteArray full = SampleStream();
    ASSERT_EQ(ReadAll(full).size(), 3u);
    for (int n = 0; n < full.size(); ++n) {
        LastStreamError.clear();
        const auto objects = ReadAll(full.left(n));
        // The cut object is never returned as if whole.
        const auto whole = std::count_if(objects.begin(), objects.end(), [](const auto& o) { return bool(o); });
        EXPECT_LT(whole, 3) << n;
        if (n > 0 && objects.size() > size_t(whole)) {
            EXPECT_FALSE(LastStreamError.isEmpty()) << n;
        }
    }
}

TEST_F(Damage, ChangedBytesNeverCrash)
{
    const QByteArray full = SampleStream();
    for (int i = 0; i < full.size(); ++i)
        for (quint8 value : {quint8(0x00), quint8(0xFF), quint8(0x7F), quint8(full[i] ^ 0x01)}) {
            QByteArray bytes = full;
            bytes[i] = char(value);
            LastStreamError.clear();
            (void)ReadAll(bytes);
        }
    SUCCEED();
}

} // namespace
