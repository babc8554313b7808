#include "online/Konverter.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"

std::function<void(const TKonverterDienste& dienste)> ShowKonverterHook;

void ShowKonverter(const TKonverterDienste& dienste)
{
    if (ShowKonverterHook) {
        ShowKonverterHook(dienste);
        return;
    }
    JournalMessageDlg(Translate(QStringLiteral("Der Online-Converter ist in dieser Programmversion noch nicht verfügbar.")),
                      TMsgDlgType::mtInformation, mbOK);
}
