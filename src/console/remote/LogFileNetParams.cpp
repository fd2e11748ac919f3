#include "console/remote/LogFileNetParams.h"

#include "engine/scene/RecordJson.h"

namespace overture {

std::string LogFileNetRequestParam::ToJson() const {
    return engine::RecordJson::Write(*this);
}

LogFileNetRequestParam LogFileNetRequestParam::FromJson(std::string_view json) {
    return engine::RecordJson::Read<LogFileNetRequestParam>(json);
}

void LogFileNetRequestParam::Describe(TypeBuilder<LogFileNetRequestParam>& type) {
    using Self = LogFileNetRequestParam;
    type.Field("IsGetLogFileList", &Self::IsGetLogFileList)
        .Field("IsGetLogCount", &Self::IsGetLogCount)
        .Field("IsGetLog", &Self::IsGetLog)
        .Field("IsGetSubSystem", &Self::IsGetSubSystem)
        .Field("Cmd", &Self::Cmd)
        .Field("LogFileId", &Self::LogFileId)
        .Field("GetLogStartIndex", &Self::GetLogStartIndex)
        .Field("GetLogLength", &Self::GetLogLength);
}

std::string LogFileNetResponseParam::ToJson() const {
    return engine::RecordJson::Write(*this);
}

LogFileNetResponseParam LogFileNetResponseParam::FromJson(std::string_view json) {
    return engine::RecordJson::Read<LogFileNetResponseParam>(json);
}

void LogFileNetResponseParam::Describe(TypeBuilder<LogFileNetResponseParam>& type) {
    using Self = LogFileNetResponseParam;
    type.Field("currentLogFileID", &Self::currentLogFileID)
        .Field("LogFileIdList", &Self::LogFileIdList)
        .Field("logCount", &Self::logCount)
        .Field("remoteLogList", &Self::remoteLogList)
        .Field("subSystemKey", &Self::subSystemKey)
        .Field("subSystemName", &Self::subSystemName)
        .Field("subSystemLabel", &Self::subSystemLabel)
        .Field("cmdExecuteSuccess", &Self::cmdExecuteSuccess);
}

}  // namespace overture
