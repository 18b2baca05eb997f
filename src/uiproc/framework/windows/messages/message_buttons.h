// The buttons that each button type of a message offers: their captions and the answers that they give.
#pragma once

#include <windows.h>

#include <iterator>

#include "datamgr/message_info.h"
#include "uiproc/framework/context/id_records.h"

namespace UIProc {

struct MessageButtons {
    WORD MessageDialogItemIds::*firstCaption = nullptr;
    WORD MessageDialogItemIds::*secondCaption = nullptr;
    int firstAnswer = IDOK;
    int secondAnswer = IDCANCEL;
};

/// The buttons of the message's button type; none for a type that has no buttons.
inline MessageButtons ButtonsOf(const DataMgr::MessageInfo& message) {
    using Ids = MessageDialogItemIds;
    // By the message's button type.
    constexpr MessageButtons kButtons[] = {
        {&Ids::okCaption},
        {&Ids::okCaption, &Ids::cancelCaption},
        {&Ids::continueCaption},
        {&Ids::continueCaption, &Ids::stopCaption},
        {&Ids::applyCaption, &Ids::cancelCaption},
        {&Ids::yesCaption, &Ids::noCaption, IDYES, IDNO},
        {&Ids::printCaption, &Ids::cancelCaption},
    };
    return message.buttonType < std::size(kButtons) ? kButtons[message.buttonType] : MessageButtons{};
}

}  // namespace UIProc
