// One SNMP GET through the system's WinSNMP, which is loaded from the system folder when it is needed.
#pragma once

#include <windows.h>
#include <winsnmp.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/bytes.h"
#include "platform/system/dll_module.h"

namespace CommuUtil {

/// The step that failed.
enum class SnmpError {
    kNone = 0,
    kStartup = 1,  ///< also when WinSNMP cannot be loaded
    kRetransmitMode = 2,
    kTranslateMode = 3,
    kSession = 4,
    kEntity = 5,
    kSend = 6,
    kTimeout = 7,
    kContext = 8,
    kOid = 9,
    kVariableList = 10,
    kPdu = 11,
    kPduData = 12,
    kVariable = 13,
};

struct SnmpAnswer {
    SnmpError error = SnmpError::kNone;
    smiUINT32 syntax = 0;
    Bytes octets;  ///< the value of an OCTET STRING
    smiINT errorStatus = 0;
};

constexpr uint64_t kDefaultTimeoutMs = 3000;
/// The communities are ASCII and at most this long.
constexpr size_t kCommunityCapacity = 256;

/// Made for one query: the session and the library end with it.
class CSnmpWrapper {
public:
    explicit CSnmpWrapper(std::string defaultCommunity, uint64_t timeoutMs = kDefaultTimeoutMs);
    CSnmpWrapper(const CSnmpWrapper&) = delete;
    CSnmpWrapper& operator=(const CSnmpWrapper&) = delete;
    ~CSnmpWrapper();

    /// The value of the object at `oid` ("1.3.6...") of the agent at `address`, asked with `community` or, when that
    /// is empty, the default one. Waits at most the time-out.
    SnmpAnswer Get(const std::string& address, const std::string& community, const std::string& oid);

    /// The last result of WinSNMP, for diagnosis.
    SNMPAPI_STATUS LastResult() const { return lastResult_; }

private:
    struct Api;
    /// Whom a request went to, and what its reply must carry.
    struct Peer {
        HSNMP_ENTITY entity;
        smiINT32 requestId;
    };
    SnmpError Start();
    SnmpError Exchange(const Peer& agent, HSNMP_CONTEXT context, HSNMP_PDU request, SnmpAnswer& answer);
    /// The entity's transport address as text.
    std::optional<std::string> EntityText(HSNMP_ENTITY entity) const;

    std::string defaultCommunity_;
    uint64_t timeoutMs_;
    FileUtil::CDllModule library_;
    std::unique_ptr<Api> api_;
    bool started_ = false;
    smiUINT32 version_[5] = {};  ///< major, minor, level, translate mode, retransmit mode
    SNMPAPI_STATUS lastResult_ = SNMPAPI_SUCCESS;
    HSNMP_SESSION session_ = nullptr;
};

}  // namespace CommuUtil
