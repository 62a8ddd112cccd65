// The names of the backend's cloud functions: the keys of the endpoint table (CloudFunctionUrls). Two
// constant names differ from their values (..._OPENID holds "..._OPEN_ID", ..._ORFER holds "..._OFFER");
// the values are what the table and the backend use.
#pragma once

struct CloudFunctionNames {
    static constexpr const char* F_TOKEN = "F_TOKEN";
    static constexpr const char* F_GET_TIME = "F_GET_TIME";
    static constexpr const char* F_CONFIG = "F_CONFIG";
    static constexpr const char* F_ACCOUNT = "F_ACCOUNT";
    static constexpr const char* F_SERVER = "F_SERVER";
    static constexpr const char* F_PROGRESS_SYNC = "F_PROGRESS_SYNC";
    static constexpr const char* F_RANK = "F_RANK";
    static constexpr const char* F_WECHAT_GET_OPENID = "F_WECHAT_GET_OPEN_ID";
    static constexpr const char* F_WECHAT_IOS_IAP_ORFER = "F_WECHAT_IOS_IAP_OFFER";
    static constexpr const char* F_WECHAT_TEXT_INSPECT = "F_WECHAT_TEXT_INSPECT";

    /// All ten, in the order of the endpoint table.
    static constexpr const char* kAll[] = {F_TOKEN,
                                           F_GET_TIME,
                                           F_CONFIG,
                                           F_ACCOUNT,
                                           F_SERVER,
                                           F_PROGRESS_SYNC,
                                           F_RANK,
                                           F_WECHAT_GET_OPENID,
                                           F_WECHAT_IOS_IAP_ORFER,
                                           F_WECHAT_TEXT_INSPECT};
};
