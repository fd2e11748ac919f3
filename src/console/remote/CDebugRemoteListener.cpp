#include "console/remote/CDebugRemoteListener.h"

#include <algorithm>

#include "console/CDebugSettings.h"
#include "console/CDebugSubSystemEnumConfig.h"
#include "console/ManagedLogFile.h"
#include "console/remote/LogFileNetParams.h"
#include "console/remote/RemoteListenerManager.h"
#include "engine/system/System.h"

namespace overture {
namespace {

using Request = LogFileNetRequestParam;
using Response = LogFileNetResponseParam;

std::string listeningIpAddress;

Request ReadRequest(const std::string& json) {
    try {
        return Request::FromJson(json);
    } catch (const FormatError& fault) {
        throw ArgumentError("[CDebugRemoteListener] not a request: {}", fault.Message());
    }
}

Response ListSets() {
    return {.currentLogFileID = ManagedLogFile::currentFileId(),
            .LogFileIdList = ManagedLogFile::GetAvaliableArchivedLogFile()};
}

// These two only look for the set: a peer's question must not create folders and hold files open.

Response CountRecords(const Request& request) {
    const std::shared_ptr<LogFile> set = ManagedLogFile::FindLogFile(request.LogFileId);
    return {.logCount = set ? set->logCount() : 0};
}

Response ReadRecords(const Request& request) {
    const int start = request.GetLogStartIndex;
    if (start < 0) throw ArgumentError("[CDebugRemoteListener] GetLogStartIndex {} is below 0", start);

    Response response;
    if (const std::shared_ptr<LogFile> set = ManagedLogFile::FindLogFile(request.LogFileId)) {
        const int count = std::min(request.GetLogLength, set->logCount() - start);
        for (int i = 0; i < count; ++i) response.remoteLogList.push_back((*set)[start + i].ToRemoteLog());
    }
    return response;
}

Response ListSubSystems() {
    Response response{.subSystemKey = CDebugSubSystemEnumConfig::GetAllSubSystemList()};
    for (const std::int32_t key : response.subSystemKey) {
        response.subSystemName.push_back(CDebugSubSystemEnumConfig::GetSubSystemName(key));
        response.subSystemLabel.push_back(CDebugSubSystemEnumConfig::GetSubSystemLabel(key));
    }
    return response;
}

}  // namespace

std::string CDebugRemoteListener::Start(bool ignoreEditor) {
    if (ignoreEditor && engine::System::IsEditor()) return "";
    listeningIpAddress =
        RemoteListenerManager::Instance().StartListener(std::make_shared<CDebugRemoteListener>());
    return listeningIpAddress;
}

const std::string& CDebugRemoteListener::ListeningIpAddress() {
    return listeningIpAddress;
}

CDebugRemoteListener::CDebugRemoteListener() : port_(CDebugSettings::Instance().port()) {}

std::string CDebugRemoteListener::PostHandler(const std::string& param) {
    const Request request = ReadRequest(param);
    if (!request.Cmd.empty()) return Response{.cmdExecuteSuccess = Execute(request.Cmd)}.ToJson();
    if (request.IsGetLogFileList) return ListSets().ToJson();
    if (request.IsGetLogCount) return CountRecords(request).ToJson();
    if (request.IsGetLog) return ReadRecords(request).ToJson();
    if (request.IsGetSubSystem) return ListSubSystems().ToJson();
    return "";
}

void CDebugRemoteListener::Describe(TypeBuilder<CDebugRemoteListener>& type) {
    // Viewers know the listener by this name.
    type.Name("Tessavane.CDebugRemoteListener");
}

bool CDebugRemoteListener::Execute(std::string command) {
    if (!cmdExecuter_) cmdExecuter_.emplace();
    cmdExecuter_->SetCmdContent(std::move(command));
    return cmdExecuter_->ExecuteCmd();
}

}  // namespace overture
