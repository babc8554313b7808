// "scharensysteme.ini" and the section "Schareneinteilung" of "user.ini":
// the seam systems and the user defaults read from any bytes.
#include "FuzzSupport.h"

#include "foundation/UserIniU.h"
#include "modules/ScharenSystemU.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QString path = fuzzsupport::TempFileWith("scharensysteme.ini", fuzzsupport::Bytes(data, size));
    TUserIniFile ini(path);
    try {
        const std::vector<RScharenSystem> systeme = ScharenSystemeAus(ini);
        if (systeme.empty() || systeme.size() > size_t(MaxScharenSysteme))
            std::abort();
    } catch (const std::exception&) {
        // A count beyond any table is damage; the caller takes the built-ins.
    }
    RScharenVorgaben v;
    ScharenVorgabenAus(ini, v);
    if (v.Ausrichtung < 0 || v.Ausrichtung > 2 || v.ZumassOeffnung < 0)
        std::abort();
    return 0;
}
