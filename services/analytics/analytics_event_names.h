// The game's analytics vocabulary: the event names, the parameter names, and the milestone and funnel
// names of the analytics service with the attribution service's event identifiers (configuration: no
// operation raises the milestones).
#pragma once

struct AnalyticsEventNames {
    // ---- events ----
    static constexpr const char* REGISTER = "REGISTER";
    static constexpr const char* LOGIN = "LOGIN";
    static constexpr const char* IAP_SUCCEED = "IAP SUCCEED";
    static constexpr const char* IAP_FAILED = "IAP FAILED";
    static constexpr const char* IAP_SELECT = "IAP SELECT";
    static constexpr const char* AD_REQUEST = "AD REQUEST";
    static constexpr const char* AD_SHOW = "AD SHOW";
    static constexpr const char* AD_COMPLETE = "AD COMPLETE";
    static constexpr const char* AD_FAILED = "AD FAILED";
    static constexpr const char* AD_NOT_LOADED = "AD NOT LOADED";
    static constexpr const char* AD_INTER_COMPLETE = "AD INTER COMPLETE";
    static constexpr const char* USER_ATTRIBUTION = "USER ATTRIBUTION";
    static constexpr const char* USER_ATTRIBUTION_FAIL = "USER ATTRIBUTION FAIL";
    static constexpr const char* USER_ATTRIBUTION_STEP = "USER ATTRIBUTION STEP";
    static constexpr const char* ACCOUNT_LOGIN = "ACCOUNT LOGIN";
    static constexpr const char* ACCOUNT_LOGOUT = "ACCOUNT LOGOUT";
    static constexpr const char* ACCOUNT_LINK = "ACCOUNT LINK";
    static constexpr const char* ACCOUNT_UNLINK = "ACCOUNT UNLINK";
    static constexpr const char* ACCOUNT_CONNECT_ERROR = "ACCOUNT CONNECT ERROR";
    static constexpr const char* ACCOUNT_DELETE = "ACCOUNT DELETE";
    static constexpr const char* ACCOUNT_SYNC_ERROR = "ACCOUNT SYNC ERROR";
    static constexpr const char* ACCOUNT_SYNC_UPLOAD = "ACCOUNT SYNC UPLOAD";
    static constexpr const char* ACCOUNT_SYNC_DOWNLOAD = "ACCOUNT SYNC DOWNLOAD";
    static constexpr const char* ACCOUNT_SYNC_APPLY_LOCAL = "ACCOUNT SYNC APPLY LOCAL";
    static constexpr const char* ACCOUNT_SYNC_APPLY_CLOUD = "ACCOUNT SYNC APPLY CLOUD";
    static constexpr const char* PROGRESS_CHAPTER_UNLOCK = "CHAPTER UNLOCK";
    static constexpr const char* PROGRESS_CHAPTER_COMPLETE = "CHAPTER COMPLETE";
    static constexpr const char* LEVEL_START = "LEVEL START";
    static constexpr const char* LEVEL_FAIL = "LEVEL FAIL";
    static constexpr const char* LEVEL_WIN = "LEVEL WIN";
    static constexpr const char* LEVEL_QUIT = "LEVEL QUIT";

    // ---- parameters ----
    static constexpr const char* P_VALUE = "value";
    static constexpr const char* P_USER_ID = "user_id";
    static constexpr const char* P_PRODUCT_ID = "product_id";
    static constexpr const char* P_PRICE = "price";
    static constexpr const char* P_REVENUE = "revenue";
    static constexpr const char* P_LEVEL_ID = "level_id";
    static constexpr const char* P_TYPE = "type";
    static constexpr const char* P_AD_PROVIDER = "ad_provider";
    static constexpr const char* P_INSTALL_SOURCE = "install_source";
    static constexpr const char* P_IS_PAY_USER = "is_paying_user";
    static constexpr const char* P_USER_ACQUISITION = "user_acquisition";
    static constexpr const char* P_AEO_TYPE = "aeo_type";

    // ---- milestones and funnels of the analytics service ----
    static constexpr const char* Launch_Event = "Launch_Event";
    static constexpr const char* Launch_User = "Launch_User";
    static constexpr const char* IAP_User = "IAP_User";
    static constexpr const char* User_Join_Main_User = "User_Join_Main_User";
    static constexpr const char* User_Join_Num_User = "User_Join_Num_User";
    static constexpr const char* RewardAds_Request = "Ad_Reward_ClickTotal";
    static constexpr const char* RewardAds_Not_Ready = "Ad_Reward_LoadingTotal";
    static constexpr const char* RewardAds_Show_Event = "RewardAds_Show_Event";
    static constexpr const char* RewardAds_Show_User = "RewardAds_Show_User";
    static constexpr const char* RewardAds_Event = "RewardAds_Event";
    static constexpr const char* RewardAds_User = "RewardAds_User";
    /// A prefix for a chapter number.
    static constexpr const char* Chapter_Complete_X = "Chapter_Complete_";
    static constexpr const char* kLoginDayEvents[] = {"User_Day_1_User", "User_Day_2_User",  "User_Day_3_User",
                                                      "User_Day_4_User", "User_Day_5_User",  "User_Day_6_User",
                                                      "User_Day_7_User", "User_Day_15_User", "User_Day_30_User"};
    static constexpr const char* kRewardVideoEvents[] = {"Reward_Viedo1_Event",  "Reward_Viedo3_Event",
                                                         "Reward_Viedo5_Event",  "Reward_Viedo7_Event",
                                                         "Reward_Viedo10_Event", "Reward_Viedo20_Event"};

    // ---- the attribution service's event identifiers ----
    static constexpr const char* ATTR_LAUNCH_EVENT = "k2hw7r";
    static constexpr const char* ATTR_LAUNCH_USER = "b7yx4e";
    static constexpr const char* ATTR_PAYING_USER = "n4jq8z";
    static constexpr const char* ATTR_PURCHASE_EVENT = "h6kp2x";
    static constexpr const char* ATTR_USER_LOADING = "r9bz3q";
    static constexpr const char* ATTR_USER_MAIN = "y3ce6v";
    static constexpr const char* ATTR_REWARD_AD_EVENT = "x4vd8g";
    static constexpr const char* ATTR_REWARD_AD_USER = "c9nh3y";
    static constexpr const char* kAttrLoginDays[] = {"g8wn5d", "x2hv9m", "c5pd7k", "v7ge3n", "j4xr6b",
                                                     "z8kd2w", "e6nt4y", "q3vj7h", "m9rc5g"};
    static constexpr const char* kAttrRewardVideos[] = {"y9cr2j", "h5bt8v", "d3wk7x", "n8qe4c", "r2jz6h", "t7bm5k"};
    static constexpr const char* kAttrPlayTimeFirstDay[] = {"w2zb8n", "f7xh4c", "s5kv9e"};
    static constexpr const char* kAttrPlayTimeTotal[] = {"b8gy2t", "k4dn6z", "p6hx3w"};
};
