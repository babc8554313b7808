// The supplier list file "Lieferer.stm": the list, its suppliers with their
// addresses, and the list written back.
#include "FuzzSupport.h"

#include "foundation/SecretStore.h"
#include "foundation/SysUtils.h"
#include "roofparts/TransferStream.h"
#include "trade/Lieferantenliste.h"

namespace {
// No keyring: a reference in the file resolves to nothing.
class TKeinSchluesselbund : public TSecretStore {
public:
    std::optional<QString> Read(const QString&) override { return std::nullopt; }
    bool Write(const QString&, const QString&) override { return false; }
    bool Remove(const QString&) override { return false; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    static const bool leer = [] {
        SetSecretStore(std::make_unique<TKeinSchluesselbund>());
        return true;
    }();
    (void)leer;
    try {
        std::unique_ptr<TVubStammBase> liste = LeseLieferantenliste(fuzzsupport::Bytes(data, size));
        for (int i = 0; i < liste->Count(); ++i) {
            auto* l = dynamic_cast<TVubSLieferant*>(liste->Child(i));
            // Every entry a supplier, every further address an address.
            if (!l || !l->Anschrift || !l->Anschriften)
                __builtin_trap();
            for (int k = 0; k < l->Anschriften->Count(); ++k)
                if (!dynamic_cast<TVubAdresse*>(l->Anschriften->Child(k)))
                    __builtin_trap();
            (void)l->Name();
            (void)l->IsModified();
        }
        const QByteArray wieder = ObjektStreamBytes(*liste);
        if (LeseLieferantenliste(wieder)->Count() != liste->Count())
            __builtin_trap();
    } catch (const Exception&) {
    }
    return 0;
}
