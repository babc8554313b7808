/*
 * Connects the right-click help to the online services by filling its three hooks with the short
 * video lookup and the knowledge search.
 */
#include "online/ui/RechtsklickHilfeDiensteU.h"

#include "foundation/ui/RechtsklickHilfeU.h"
#include "online/AkademieSuche.h"
#include "online/KurzvideoIndex.h"

#include <optional>
#include <utility>

void InstallRechtsklickHilfeDienste()
{
    HilfeVideoIndexHook = []() -> THilfeVideoSuche {
        std::optional<TKurzvideoIndex> index = LadeKurzvideoIndex();
        if (!index)
            return {};
        // The returned function owns the loaded index, so repeated lookups need no reload;
        // Eingetragen reflects the ids found, even when Videos yields none.
        return [index = std::move(*index)](const QString& key, const QString& title) {
            THilfeVideos treffer;
            const QStringList ids = index.FindVideoList(key, title);
            treffer.Eingetragen = !ids.isEmpty();
            for (const TKurzvideo& video : index.Videos(ids, 4))
                treffer.Videos << THilfeVideo{video.Titel, video.Adresse};
            return treffer;
        };
    };
    HilfeSucheVerfuegbarHook = &AkademieSucheVerfuegbar;
    HilfeSucheHook = &ShowAkademieSuche;
}
