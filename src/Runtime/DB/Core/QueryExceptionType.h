#pragma once

namespace KesDB::Core {

// Why a maintenance query was refused.
enum class QueryExceptionType {
    NotImplemented = 0,
    SetupParse = 1,
    NotFoundQueryId = 2,
    CanNotRepeat = 3,
    Expired = 4,
    NotTargetUser = 5,
    NotFoundTable = 6,
    WhereParse = 7,
    UpdateParse = 8,
};

} // namespace KesDB::Core
