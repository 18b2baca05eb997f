/*
 * Draws a stamp record into a bitmap for a calling program and frees that bitmap on request.
 * CreateStampBitmap fills a stamp set from the caller's bytes, lets ResolveBuiltInText turn a
 * resource id into text, and passes the set to CDrawStamp. The caller owns the two resulting
 * buffers until it gives them to DeleteStampBitmap.
 */
#include "datamgr/data_manager.h"
#include "kxui/stamp.h"
#include "platform/guard.h"
#include "platform/handles.h"
#include "platform/language/language_manager.h"
#include "platform/text.h"
#include "stamp/draw_stamp.h"
#include "stamp/stamp_data.h"
#include "uiproc/framework/resources/ui_resource_ink.h"

namespace {

using Stamp::Item;

// The language manager must switch first, because the module is loaded only once that has
// succeeded.
bool SwitchTextLanguage(DataMgr::CDataManagerInk& hub, UIRes::IUIResource& resources, LANGID language) {
    auto* languages = hub.GetMLManager();
    auto* paths = hub.GetFilePathManager();
    return languages && paths && SUCCEEDED(languages->ReinitializeWithLanguage(language)) &&
           resources.LoadLanguageModule(*paths);
}

/// Replaces the resource id of a built-in stamp by its text, which the printer's resources have.
bool ResolveBuiltInText(Stamp::SStampSet& record, const KX_STAMP_JOB& job) {
    Stamp::CStampWrapper stamp(&record);
    // True here means there is nothing to resolve, so drawing goes on without opening the printer.
    if (!stamp.IsStampType1() || !stamp.IsSet(Item::kTextResource) || stamp.IsSet(Item::kTextIsFinal)) return true;

    std::wstring printerName(BoundedText(job.printerName));
    UniquePrinter printer;
    if (!OpenPrinterW(printerName.data(), printer.put(), nullptr)) return false;
    // Declared after the printer, the hub is destroyed first, while the handle is still open.
    DataMgr::CDataManagerInk hub({.printer = printer.get()});
    UIRes::IUIResource* resources = hub.GetUIResource();
    if (!resources) return false;

    const bool inOwnLanguage = record.locale != 0 && (record.textFlags & Stamp::text_flag::kInOwnLanguage);
    if (inOwnLanguage && !SwitchTextLanguage(hub, *resources, record.locale)) return false;
    const auto text = resources->LoadResString(stamp.GetInteger(Item::kTextResource));
    return text && stamp.SetValue(*text, Item::kText);
}

}  // namespace

BOOL WINAPI CreateStampBitmap(BITMAPINFO** info, void** bits, const void* record, DWORD recordSize,
                              const KX_STAMP_JOB* job, DWORD jobSize, KX_STAMP_REQUEST* request, DWORD requestSize) {
    // Outputs are cleared before the checks: with a null job the call returns FALSE, both pointers
    // null and the origin 0, 0.
    if (info) *info = nullptr;
    if (bits) *bits = nullptr;
    if (!request || requestSize < sizeof *request) return FALSE;
    request->left = request->top = 0;
    if (!info || !bits || !record || recordSize == 0 || !job || jobSize < sizeof *job) return FALSE;

    return Guarded(false, [&] {
        Stamp::SStampSet stamp;
        Stamp::InitializeStampSet(stamp, record, recordSize);
        if (!ResolveBuiltInText(stamp, *job)) return false;
        auto drawn = StampExport::CDrawStamp::Draw(stamp, *job, *request);
        // The outputs are set only after a successful drawing.
        if (!drawn) return false;
        *info = reinterpret_cast<BITMAPINFO*>(drawn->info.release());
        *bits = drawn->bits.release();
        request->left = drawn->origin.x;
        request->top = drawn->origin.y;
        return true;
    });
}

BOOL WINAPI DeleteStampBitmap(BITMAPINFO** info, void** bits) {
    if (!info || !bits) return FALSE;
    // The exchange leaves null behind, so a repeated call with the same variables deletes nothing.
    delete[] reinterpret_cast<BYTE*>(std::exchange(*info, nullptr));
    delete[] static_cast<BYTE*>(std::exchange(*bits, nullptr));
    return TRUE;
}
