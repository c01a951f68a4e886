// Written by tools/texttables/write_tables.py from tools/texttables/texts_*.py; edit the texts
// there and rerun it. Every key of the text tables TarnText, ScriptText and UIPrefabText, each
// constant equal to its own name; a key that is a word of C++ ("register") has a trailing
// underscore on its constant (register_).
#pragma once

#include <array>
#include <string_view>

namespace text {

// clang-format off
struct LStringKeys {
    // Index 0 of kAllKeys, whose entries follow these declarations one for one up to index 206. A
    // constant without an entry there would be missing from LString::AllKeys(). One entry more
    // than the array's 207 fails to compile, while one too few compiles and leaves an empty view
    // at the end. The other TarnAdDialog keys come much later, at indices 197 to 200.
    static constexpr std::string_view TarnAdDialog_Content_BtnReward_Text = "TarnAdDialog_Content_BtnReward_Text";
    // The constants are views of string literals, which live as long as the program, so a key can
    // be stored or returned without a copy. Static constexpr members are implicitly inline, so
    // several sources can include this header without duplicate definitions.
    static constexpr std::string_view TRPass_Login_Title = "TRPass_Login_Title";
    static constexpr std::string_view TRPass_Login_UserName_UserNameInit = "TRPass_Login_UserName_UserNameInit";
    static constexpr std::string_view TRPass_Login_Password_PasswordInit = "TRPass_Login_Password_PasswordInit";
    static constexpr std::string_view TRPass_Login_LoginButton_Text = "TRPass_Login_LoginButton_Text";
    static constexpr std::string_view TRPass_Login_QuickLoginButton_Text = "TRPass_Login_QuickLoginButton_Text";
    // Has no "_Text" at its end, unlike the LoginButton, QuickLoginButton and RegisterButton keys
    // around it. A key can therefore not be derived from a control's name by adding a fixed
    // ending.
    static constexpr std::string_view TRPass_Login_FindPasswordButton = "TRPass_Login_FindPasswordButton";
    static constexpr std::string_view TRPass_Login_RegisterButton_Text = "TRPass_Login_RegisterButton_Text";
    static constexpr std::string_view TRPass_Register_Title = "TRPass_Register_Title";
    static constexpr std::string_view TRPass_Register_UserName_UserNameInit = "TRPass_Register_UserName_UserNameInit";
    // The Password and Check keys both end in "PasswordInit", and the login group has such a key
    // too. The last segment alone does not identify a key; the full text does.
    static constexpr std::string_view TRPass_Register_Password_PasswordInit = "TRPass_Register_Password_PasswordInit";
    static constexpr std::string_view TRPass_Register_Check_PasswordInit = "TRPass_Register_Check_PasswordInit";
    static constexpr std::string_view TRPass_Register_UserAgreement = "TRPass_Register_UserAgreement";
    static constexpr std::string_view TRPass_FindPassword_Tip = "TRPass_FindPassword_Tip";
    // Stands between two runs of TRPass_ keys. The order is that of the tables and not grouped by
    // prefix, so code that wants one prefix has to test each key instead of taking a range.
    static constexpr std::string_view QRCodeDialog_Pos_Tip = "QRCodeDialog_Pos_Tip";
    static constexpr std::string_view TRPass_About_Title = "TRPass_About_Title";
    static constexpr std::string_view TRPass_About_FeedBackButton_Text = "TRPass_About_FeedBackButton_Text";
    static constexpr std::string_view TRPass_About_TermsButton_Text = "TRPass_About_TermsButton_Text";
    static constexpr std::string_view TRPass_About_PrivacyButton_Text = "TRPass_About_PrivacyButton_Text";
    // The first key of this family has no number and the second ends in "_1". The same scheme is
    // used by the other upper-case families below, so "_1" means the second key, not the first.
    static constexpr std::string_view GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK = "GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK";
    static constexpr std::string_view GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK_1 = "GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK_1";
    static constexpr std::string_view UI_TRPASSUI_DOLOGIN = "UI_TRPASSUI_DOLOGIN";
    static constexpr std::string_view UI_TRPASSUI_DOLOGIN_1 = "UI_TRPASSUI_DOLOGIN_1";
    // Four keys: the bare name and the endings 1 to 3. Building a key with "_0" would name nothing
    // in the table.
    static constexpr std::string_view UI_TRPASSUI_DOREGISTER = "UI_TRPASSUI_DOREGISTER";
    static constexpr std::string_view UI_TRPASSUI_DOREGISTER_1 = "UI_TRPASSUI_DOREGISTER_1";
    static constexpr std::string_view UI_TRPASSUI_DOREGISTER_2 = "UI_TRPASSUI_DOREGISTER_2";
    static constexpr std::string_view UI_TRPASSUI_DOREGISTER_3 = "UI_TRPASSUI_DOREGISTER_3";
    static constexpr std::string_view UI_TRPASSUI_DOCHECK = "UI_TRPASSUI_DOCHECK";
    // The one constant whose name and text differ: the tables hold "register", without the
    // underscore that C++ requires here. Code that turns the constant's name into text would look
    // for "register_" and miss it; the constant's value has to be used. Its entry is index 28.
    static constexpr std::string_view register_ = "register";
    // Reached as LString::GAME_NAME, because LString inherits these constants. A misspelt constant
    // is thus a compile error, which a misspelt string literal would not be.
    static constexpr std::string_view GAME_NAME = "GAME_NAME";
    // The spelling "CALENDER" is part of the key. Changing it here alone would leave the tables
    // with the old text and break the lookup, so both have to change together through the table
    // tool.
    static constexpr std::string_view CALENDER_FLUSH = "CALENDER_FLUSH";
    static constexpr std::string_view CALENDER_STARTGAME = "CALENDER_STARTGAME";
    static constexpr std::string_view CALENDER_TITLE = "CALENDER_TITLE";
    // The twelve month keys are numbered from 1 like calendar months, and since the text equals
    // the name, "CALENDER_MONTH_" plus the month number gives a valid key. Month n is at index 32
    // + n of kAllKeys: month 1 at 33, month 12 at 44.
    static constexpr std::string_view CALENDER_MONTH_1 = "CALENDER_MONTH_1";
    static constexpr std::string_view CALENDER_MONTH_2 = "CALENDER_MONTH_2";
    static constexpr std::string_view CALENDER_MONTH_3 = "CALENDER_MONTH_3";
    static constexpr std::string_view CALENDER_MONTH_4 = "CALENDER_MONTH_4";
    static constexpr std::string_view CALENDER_MONTH_5 = "CALENDER_MONTH_5";
    static constexpr std::string_view CALENDER_MONTH_6 = "CALENDER_MONTH_6";
    static constexpr std::string_view CALENDER_MONTH_7 = "CALENDER_MONTH_7";
    static constexpr std::string_view CALENDER_MONTH_8 = "CALENDER_MONTH_8";
    static constexpr std::string_view CALENDER_MONTH_9 = "CALENDER_MONTH_9";
    // Month numbers carry no leading zero, so the keys differ in length. Sorted as text,
    // "CALENDER_MONTH_10" would come before "CALENDER_MONTH_2"; only the table order keeps the
    // months in sequence.
    static constexpr std::string_view CALENDER_MONTH_10 = "CALENDER_MONTH_10";
    static constexpr std::string_view CALENDER_MONTH_11 = "CALENDER_MONTH_11";
    static constexpr std::string_view CALENDER_MONTH_12 = "CALENDER_MONTH_12";
    // This key and the next are separate from the mixed-case LevelChallenge_ and DailyChallenge_
    // keys further down. Comparing string views respects case, so the two spellings never stand
    // for each other.
    static constexpr std::string_view LEVELCHALLENGE_ONENABLE = "LEVELCHALLENGE_ONENABLE";
    static constexpr std::string_view DAILYCHALLENGE_ONENABLE = "DAILYCHALLENGE_ONENABLE";
    // Four keys again, the bare name followed by 1 to 3. The bare key is also a prefix of the
    // other three, so a search by prefix would find all four where only one is meant.
    static constexpr std::string_view DATACONTROLLER = "DATACONTROLLER";
    static constexpr std::string_view DATACONTROLLER_1 = "DATACONTROLLER_1";
    static constexpr std::string_view DATACONTROLLER_2 = "DATACONTROLLER_2";
    static constexpr std::string_view DATACONTROLLER_3 = "DATACONTROLLER_3";
    static constexpr std::string_view RESETSTATISTICSDIALOG_ONUISHOW = "RESETSTATISTICSDIALOG_ONUISHOW";
    static constexpr std::string_view FINISHDIALOG_ONUISHOW = "FINISHDIALOG_ONUISHOW";
    static constexpr std::string_view FINISHDIALOG_ONUISHOW_1 = "FINISHDIALOG_ONUISHOW_1";
    // The longest of the families that start with a bare name: seven keys at indices 54 to 60, the
    // bare one first and "_6" last. For a position p from 0 to 6 the ending is empty at 0 and "_p"
    // otherwise, so position 3 is "FINISHDIALOG_SHOWOTHERINFO_3".
    static constexpr std::string_view FINISHDIALOG_SHOWOTHERINFO = "FINISHDIALOG_SHOWOTHERINFO";
    static constexpr std::string_view FINISHDIALOG_SHOWOTHERINFO_1 = "FINISHDIALOG_SHOWOTHERINFO_1";
    static constexpr std::string_view FINISHDIALOG_SHOWOTHERINFO_2 = "FINISHDIALOG_SHOWOTHERINFO_2";
    static constexpr std::string_view FINISHDIALOG_SHOWOTHERINFO_3 = "FINISHDIALOG_SHOWOTHERINFO_3";
    static constexpr std::string_view FINISHDIALOG_SHOWOTHERINFO_4 = "FINISHDIALOG_SHOWOTHERINFO_4";
    static constexpr std::string_view FINISHDIALOG_SHOWOTHERINFO_5 = "FINISHDIALOG_SHOWOTHERINFO_5";
    static constexpr std::string_view FINISHDIALOG_SHOWOTHERINFO_6 = "FINISHDIALOG_SHOWOTHERINFO_6";
    static constexpr std::string_view AD_NOT_READY = "AD_NOT_READY";
    static constexpr std::string_view AD_NOT_FINISH = "AD_NOT_FINISH";
    // The five SAVE_PROBLEM_ keys differ by words instead of numbers, so none can be reached by
    // counting. A further kind of problem needs a key and a text of its own in every language.
    static constexpr std::string_view SAVE_PROBLEM_DISK_FULL = "SAVE_PROBLEM_DISK_FULL";
    static constexpr std::string_view SAVE_PROBLEM_NO_PERMISSION = "SAVE_PROBLEM_NO_PERMISSION";
    static constexpr std::string_view SAVE_PROBLEM_IO_ERROR = "SAVE_PROBLEM_IO_ERROR";
    static constexpr std::string_view SAVE_PROBLEM_LOCKED = "SAVE_PROBLEM_LOCKED";
    static constexpr std::string_view SAVE_PROBLEM_GONE = "SAVE_PROBLEM_GONE";
    // Numbered from 0, unlike the months and tutorial steps: "Skin_Name_" plus n is a key for n
    // from 0 to 9, at index 68 + n. Skin 9 is at index 77, and a skin 10 would have no name until
    // the tables gain a key for it.
    static constexpr std::string_view Skin_Name_0 = "Skin_Name_0";
    static constexpr std::string_view Skin_Name_1 = "Skin_Name_1";
    static constexpr std::string_view Skin_Name_2 = "Skin_Name_2";
    static constexpr std::string_view Skin_Name_3 = "Skin_Name_3";
    static constexpr std::string_view Skin_Name_4 = "Skin_Name_4";
    static constexpr std::string_view Skin_Name_5 = "Skin_Name_5";
    static constexpr std::string_view Skin_Name_6 = "Skin_Name_6";
    static constexpr std::string_view Skin_Name_7 = "Skin_Name_7";
    static constexpr std::string_view Skin_Name_8 = "Skin_Name_8";
    static constexpr std::string_view Skin_Name_9 = "Skin_Name_9";
    static constexpr std::string_view UI_SAVINGPOTDIALOG_ONUISHOW = "UI_SAVINGPOTDIALOG_ONUISHOW";
    static constexpr std::string_view UI_SAVINGPOTDIALOG_CHECKMONEY = "UI_SAVINGPOTDIALOG_CHECKMONEY";
    static constexpr std::string_view GAME_GAMESCRIPTS_UI_GAMEBOARD_ONHINTTOGGLECLICK = "GAME_GAMESCRIPTS_UI_GAMEBOARD_ONHINTTOGGLECLICK";
    static constexpr std::string_view UI_STRENGTHDIALOG_ONUISHOW = "UI_STRENGTHDIALOG_ONUISHOW";
    // The bare key and its "_1" partner are two separate texts. The number belongs to the key and
    // is not a placeholder filled in when the text is shown.
    static constexpr std::string_view UI_STRENGTHDIALOG_ONVIDEOCLICK = "UI_STRENGTHDIALOG_ONVIDEOCLICK";
    static constexpr std::string_view UI_STRENGTHDIALOG_ONVIDEOCLICK_1 = "UI_STRENGTHDIALOG_ONVIDEOCLICK_1";
    // Mixes the upper-case prefix "UI_" with capitalised words. Converting a key to one case
    // before a lookup would lose this one and the other mixed-case keys.
    static constexpr std::string_view UI_Get_Coins = "UI_Get_Coins";
    static constexpr std::string_view Strength_Full = "Strength_Full";
    static constexpr std::string_view Strength_InFree = "Strength_InFree";
    static constexpr std::string_view UI_REDEEMDIALOG_CLICKOK = "UI_REDEEMDIALOG_CLICKOK";
    // The seven steps are numbered from 1, so a step counter that starts at 0 needs 1 added before
    // it is appended. Step n is at index 87 + n: step 1 at 88, step 7 at 94. The TutorialBoard_
    // keys are a different family, further down.
    static constexpr std::string_view Tutorial_Step_1 = "Tutorial_Step_1";
    static constexpr std::string_view Tutorial_Step_2 = "Tutorial_Step_2";
    static constexpr std::string_view Tutorial_Step_3 = "Tutorial_Step_3";
    static constexpr std::string_view Tutorial_Step_4 = "Tutorial_Step_4";
    static constexpr std::string_view Tutorial_Step_5 = "Tutorial_Step_5";
    static constexpr std::string_view Tutorial_Step_6 = "Tutorial_Step_6";
    static constexpr std::string_view Tutorial_Step_7 = "Tutorial_Step_7";
    static constexpr std::string_view DailyChallenge_Title = "DailyChallenge_Title";
    static constexpr std::string_view DailyChallenge_Button_Text = "DailyChallenge_Button_Text";
    // DailyWelcome_ and DailyWelcomeDialog_ are two prefixes, each with a BtnReset_Text key of its
    // own. Their tips differ in form as well: this one has no number, the other ends in "Tip1".
    static constexpr std::string_view DailyWelcome_Tip = "DailyWelcome_Tip";
    static constexpr std::string_view DailyWelcome_BtnReset_Text = "DailyWelcome_BtnReset_Text";
    static constexpr std::string_view DailyWelcomeDialog_Tip1 = "DailyWelcomeDialog_Tip1";
    static constexpr std::string_view DailyWelcomeDialog_BtnReset_Text = "DailyWelcomeDialog_BtnReset_Text";
    // The week runs from Monday to Sunday, at indices 101 to 107. A weekday counted from Sunday as
    // 0, as in the C library's tm_wday, has to be shifted by (day + 6) % 7 first: Sunday 0 becomes
    // 6 and reaches Calender_Week_Sun, Monday 1 becomes 0.
    static constexpr std::string_view Calender_Week_Mon = "Calender_Week_Mon";
    static constexpr std::string_view Calender_Week_Tue = "Calender_Week_Tue";
    static constexpr std::string_view Calender_Week_Wed = "Calender_Week_Wed";
    static constexpr std::string_view Calender_Week_Thu = "Calender_Week_Thu";
    static constexpr std::string_view Calender_Week_Fri = "Calender_Week_Fri";
    static constexpr std::string_view Calender_Week_Sat = "Calender_Week_Sat";
    static constexpr std::string_view Calender_Week_Sun = "Calender_Week_Sun";
    static constexpr std::string_view Calender_Progress_Caption = "Calender_Progress_Caption";
    static constexpr std::string_view LevelChallenge_Title = "LevelChallenge_Title";
    static constexpr std::string_view LevelChallenge_Button_Text = "LevelChallenge_Button_Text";
    // Belongs by prefix with the DailyWelcomeDialog_ keys at indices 99 and 100 but stands at 111.
    // Moving it up to them would change the table order that kAllKeys promises.
    static constexpr std::string_view DailyWelcomeDialog_Title = "DailyWelcomeDialog_Title";
    // The buttons of ResetStatisticsDialog are here, while its Top_Text key comes at index 152,
    // behind the ModelChooseDialog keys.
    static constexpr std::string_view ResetStatisticsDialog_BtnReset_Text = "ResetStatisticsDialog_BtnReset_Text";
    static constexpr std::string_view ResetStatisticsDialog_BtnCancel_Text = "ResetStatisticsDialog_BtnCancel_Text";
    static constexpr std::string_view DeletePractiseDialog_Top_Text = "DeletePractiseDialog_Top_Text";
    static constexpr std::string_view DeletePractiseDialog_Tip = "DeletePractiseDialog_Tip";
    // Ends in "BtnReset_Text" although its prefix is DeletePractiseDialog, so the same ending
    // occurs in both confirm dialogs and only the prefix tells their texts apart.
    static constexpr std::string_view DeletePractiseDialog_BtnReset_Text = "DeletePractiseDialog_BtnReset_Text";
    static constexpr std::string_view DeletePractiseDialog_BtnCancel_Text = "DeletePractiseDialog_BtnCancel_Text";
    // These FinishDialog_ keys exist beside the upper-case FINISHDIALOG_ ones above. They are
    // different keys with their own texts, so the case of the prefix decides which family is
    // meant.
    static constexpr std::string_view FinishDialog_Difficulty_Text = "FinishDialog_Difficulty_Text";
    static constexpr std::string_view FinishDialog_Level_Text = "FinishDialog_Level_Text";
    static constexpr std::string_view FinishDialog_Time_Text = "FinishDialog_Time_Text";
    static constexpr std::string_view FinishDialog_Btn_MainPage_Text = "FinishDialog_Btn_MainPage_Text";
    static constexpr std::string_view FinishDialog_Date_Text = "FinishDialog_Date_Text";
    static constexpr std::string_view FinishDialog_Btn_NewGame_Text = "FinishDialog_Btn_NewGame_Text";
    // The two underscores in a row are part of the key. Splitting it at "_" gives an empty segment
    // between "Head" and "cup", which code that takes keys apart has to expect.
    static constexpr std::string_view GameBoard_BG_Head__cup_gameMode = "GameBoard_BG_Head__cup_gameMode";
    static constexpr std::string_view GameBoard_BG_HintBtn_On_node_Text = "GameBoard_BG_HintBtn_On_node_Text";
    static constexpr std::string_view GameBoard_BG_SizeControl_ZoomIn_Text = "GameBoard_BG_SizeControl_ZoomIn_Text";
    static constexpr std::string_view GameBoard_BG_SizeControl_ZoomOut_Text = "GameBoard_BG_SizeControl_ZoomOut_Text";
    static constexpr std::string_view GameBoard_Button_Text = "GameBoard_Button_Text";
    static constexpr std::string_view LevelChooseDialog_Title = "LevelChooseDialog_Title";
    // Has "statistics" in lower case, while the panel keys below have "Statistics". Both spellings
    // are exact key text.
    static constexpr std::string_view MainBoard_Bottom_statistics_Background_Checkmark_Label = "MainBoard_Bottom_statistics_Background_Checkmark_Label";
    // "Channel" appears twice in a row before the "d" here and in the next key. The repetition is
    // needed; a key with it shortened is not in the tables.
    static constexpr std::string_view MainBoard_Panels_LobbyBoard_BG_Quick_Channel_Channel_d_Button_Text = "MainBoard_Panels_LobbyBoard_BG_Quick_Channel_Channel_d_Button_Text";
    static constexpr std::string_view MainBoard_Panels_LobbyBoard_BG_Quick_Channel_Channel_d_MoreBtn = "MainBoard_Panels_LobbyBoard_BG_Quick_Channel_Channel_d_MoreBtn";
    static constexpr std::string_view MainBoard_Panels_LobbyBoard_BG_Btn_Continue_Text = "MainBoard_Panels_LobbyBoard_BG_Btn_Continue_Text";
    static constexpr std::string_view MainBoard_Panels_LobbyBoard_BG_Btn_NewGame_Text = "MainBoard_Panels_LobbyBoard_BG_Btn_NewGame_Text";
    static constexpr std::string_view MainBoard_Panels_LobbyBoard_BG_Btn_Practise_Text = "MainBoard_Panels_LobbyBoard_BG_Btn_Practise_Text";
    // The digits in these four labels count the tiers from 0: Easy 0, Mid 1, Hard 2, Expert 3.
    // They agree with the array indices of records::StatisticsData. Since the tier's word is in
    // the key as well, the number alone is not enough to build one.
    static constexpr std::string_view MainBoard_Panels_Statistics_Model_Easy_0_Label = "MainBoard_Panels_Statistics_Model_Easy_0_Label";
    static constexpr std::string_view MainBoard_Panels_Statistics_Model_Mid_1_Label = "MainBoard_Panels_Statistics_Model_Mid_1_Label";
    static constexpr std::string_view MainBoard_Panels_Statistics_Model_Hard_2_Label = "MainBoard_Panels_Statistics_Model_Hard_2_Label";
    static constexpr std::string_view MainBoard_Panels_Statistics_Model_Expert_3_Label = "MainBoard_Panels_Statistics_Model_Expert_3_Label";
    // The Ts keys count from 1 to 4, whereas the tier labels above count from 0 to 3, so one loop
    // index cannot serve both without an offset.
    static constexpr std::string_view MainBoard_Panels_Statistics_Ts1 = "MainBoard_Panels_Statistics_Ts1";
    static constexpr std::string_view MainBoard_Panels_Statistics_Ts2 = "MainBoard_Panels_Statistics_Ts2";
    static constexpr std::string_view MainBoard_Panels_Statistics_Ts3 = "MainBoard_Panels_Statistics_Ts3";
    static constexpr std::string_view MainBoard_Panels_Statistics_Ts4 = "MainBoard_Panels_Statistics_Ts4";
    static constexpr std::string_view MainBoard_Panels_Statistics_Button_Text = "MainBoard_Panels_Statistics_Button_Text";
    static constexpr std::string_view ModelChooseDialog_BG_Top_ChooseModel = "ModelChooseDialog_BG_Top_ChooseModel";
    // The six button keys use their own words: there is Normal and VeryHard here but no Mid or
    // Expert, which the statistics labels have. A tier's word can therefore not be carried from
    // one family to the other.
    static constexpr std::string_view ModelChooseDialog_BG_Buttons_Btn_Begin_Text = "ModelChooseDialog_BG_Buttons_Btn_Begin_Text";
    static constexpr std::string_view ModelChooseDialog_BG_Buttons_Btn_Easy_Text = "ModelChooseDialog_BG_Buttons_Btn_Easy_Text";
    static constexpr std::string_view ModelChooseDialog_BG_Buttons_Btn_Normal_Text = "ModelChooseDialog_BG_Buttons_Btn_Normal_Text";
    static constexpr std::string_view ModelChooseDialog_BG_Buttons_Btn_Hard_Text = "ModelChooseDialog_BG_Buttons_Btn_Hard_Text";
    static constexpr std::string_view ModelChooseDialog_BG_Buttons_Btn_VeryHard_Text = "ModelChooseDialog_BG_Buttons_Btn_VeryHard_Text";
    static constexpr std::string_view ModelChooseDialog_BG_Buttons_Btn_Level_Text = "ModelChooseDialog_BG_Buttons_Btn_Level_Text";
    static constexpr std::string_view ResetStatisticsDialog_Top_Text = "ResetStatisticsDialog_Top_Text";
    // Ends in "titleText"; other dialogs end in "title" or "Title". No rule gives the title key of
    // a screen, so each has to be named by its constant.
    static constexpr std::string_view RestartBoard_Content_titleText = "RestartBoard_Content_titleText";
    static constexpr std::string_view RestartBoard_Content_Btns_ReplayBtn_Text = "RestartBoard_Content_Btns_ReplayBtn_Text";
    static constexpr std::string_view RestartBoard_Content_Btns_ExitBtn_Text = "RestartBoard_Content_Btns_ExitBtn_Text";
    static constexpr std::string_view ReviveDialog_Content_BG_title = "ReviveDialog_Content_BG_title";
    static constexpr std::string_view ReviveDialog_Content_BG_ReviveBtn_Text = "ReviveDialog_Content_BG_ReviveBtn_Text";
    // The last segment repeats the one before it, where the ReviveBtn key above has "Text". Both
    // segments belong to the key.
    static constexpr std::string_view ReviveDialog_Content_BG_ReStartBtn_ReStartBtn = "ReviveDialog_Content_BG_ReStartBtn_ReStartBtn";
    // The settings dialog has 19 keys in three runs: SetDialog_BG_ with 11, SetDialog_Lan_ with 3
    // and SetDialog_Model_ with 5. The BtnLan and BtnMod keys belong to the first run despite
    // their words.
    static constexpr std::string_view SetDialog_BG_Top_Set = "SetDialog_BG_Top_Set";
    static constexpr std::string_view SetDialog_BG_BtnLan_Text = "SetDialog_BG_BtnLan_Text";
    static constexpr std::string_view SetDialog_BG_BtnInt_Text = "SetDialog_BG_BtnInt_Text";
    static constexpr std::string_view SetDialog_BG_BtnMod_Text = "SetDialog_BG_BtnMod_Text";
    static constexpr std::string_view SetDialog_BG_BtnRedeem_Text = "SetDialog_BG_BtnRedeem_Text";
    static constexpr std::string_view SetDialog_BG_TogSoundEffect_Label = "SetDialog_BG_TogSoundEffect_Label";
    static constexpr std::string_view SetDialog_BG_TogMusic_Label = "SetDialog_BG_TogMusic_Label";
    static constexpr std::string_view SetDialog_BG_TogTimer_Label = "SetDialog_BG_TogTimer_Label";
    static constexpr std::string_view SetDialog_BG_version = "SetDialog_BG_version";
    static constexpr std::string_view SetDialog_BG_FeedBack_Text = "SetDialog_BG_FeedBack_Text";
    static constexpr std::string_view SetDialog_BG_FaceBook_Text = "SetDialog_BG_FaceBook_Text";
    static constexpr std::string_view SetDialog_Lan_Top_Lan = "SetDialog_Lan_Top_Lan";
    // The "zh" and "zht" in these two keys are spelled like the LanguageEnum values. As "zh" is
    // the beginning of "zht", a test for a key starting with "SetDialog_Lan_LanChoose_Tog_zh"
    // matches both; the "_Label" has to be included to tell them apart.
    static constexpr std::string_view SetDialog_Lan_LanChoose_Tog_zh_Label = "SetDialog_Lan_LanChoose_Tog_zh_Label";
    static constexpr std::string_view SetDialog_Lan_LanChoose_Tog_zht_Label = "SetDialog_Lan_LanChoose_Tog_zht_Label";
    static constexpr std::string_view SetDialog_Model_Top_Model = "SetDialog_Model_Top_Model";
    // The standard and classic choices correspond to the values 1 and 2 of SetData::GameModeinSet.
    // Each has two keys, one ending in "_Label" and one in "_Label_Text". The first is a prefix of
    // the second, so only a comparison of the whole text selects the right one.
    static constexpr std::string_view SetDialog_Model_ModelChoose_Tog_standard_Label = "SetDialog_Model_ModelChoose_Tog_standard_Label";
    static constexpr std::string_view SetDialog_Model_ModelChoose_Tog_standard_Label_Text = "SetDialog_Model_ModelChoose_Tog_standard_Label_Text";
    static constexpr std::string_view SetDialog_Model_ModelChoose_Tog_classic_Label = "SetDialog_Model_ModelChoose_Tog_classic_Label";
    static constexpr std::string_view SetDialog_Model_ModelChoose_Tog_classic_Label_Text = "SetDialog_Model_ModelChoose_Tog_classic_Label_Text";
    static constexpr std::string_view TutorialBoard_BG_title = "TutorialBoard_BG_title";
    static constexpr std::string_view TutorialBoard_BG_SkipBtn_Text = "TutorialBoard_BG_SkipBtn_Text";
    // Here the number stands in the middle of the key, and what follows depends on it: 1 has the
    // Window keys, 2 has MessageTip. Replacing the 1 by a 2 does not give a key.
    static constexpr std::string_view TutorialBoard_BG_1_Window_Text = "TutorialBoard_BG_1_Window_Text";
    static constexpr std::string_view TutorialBoard_BG_1_Window_StartBtn_Text = "TutorialBoard_BG_1_Window_StartBtn_Text";
    static constexpr std::string_view TutorialBoard_BG_2_MessageTip_Text = "TutorialBoard_BG_2_MessageTip_Text";
    // Written "Bg", as in the SavingPotDialog title, where the keys of several other screens have
    // "BG".
    static constexpr std::string_view GetCoinDialog_Bg_Title = "GetCoinDialog_Bg_Title";
    static constexpr std::string_view GetCoinDialog_GetBtn_Text = "GetCoinDialog_GetBtn_Text";
    static constexpr std::string_view SavingPotDialog_Bg_Title = "SavingPotDialog_Bg_Title";
    // The TakeByAd numbers are 1, 2, 3 and 5. There is no 4, so a loop from 1 to 5 would ask for a
    // key the tables do not have. Receive1 stands between the first two and has no numbered
    // siblings.
    static constexpr std::string_view SavingPotDialog_TakeByAd1_Text = "SavingPotDialog_TakeByAd1_Text";
    static constexpr std::string_view SavingPotDialog_Receive1_Text = "SavingPotDialog_Receive1_Text";
    static constexpr std::string_view SavingPotDialog_TakeByAd2_Text = "SavingPotDialog_TakeByAd2_Text";
    static constexpr std::string_view SavingPotDialog_TakeByAd3_Text = "SavingPotDialog_TakeByAd3_Text";
    static constexpr std::string_view SavingPotDialog_TakeByAd5_Text = "SavingPotDialog_TakeByAd5_Text";
    static constexpr std::string_view SkinDialog_Content_Title = "SkinDialog_Content_Title";
    // UsingBtn and UseBtn differ by three letters in the middle of otherwise equal keys, so they
    // are easily swapped. A swap still compiles and finds a text, only the wrong one.
    static constexpr std::string_view SkinDialog_Content_View_SkinItem_UsingBtn_Label = "SkinDialog_Content_View_SkinItem_UsingBtn_Label";
    static constexpr std::string_view SkinDialog_Content_View_SkinItem_UseBtn_Label = "SkinDialog_Content_View_SkinItem_UseBtn_Label";
    static constexpr std::string_view StrengthDialog_Content_Title = "StrengthDialog_Content_Title";
    // The lower-case "des" is complete as it stands, and the next key likewise ends in lower case
    // with "adcover"; neither takes a "_Text" ending.
    static constexpr std::string_view StrengthDialog_Content_des = "StrengthDialog_Content_des";
    static constexpr std::string_view StrengthDialog_Content_recoverallBtn_adcover = "StrengthDialog_Content_recoverallBtn_adcover";
    static constexpr std::string_view TarnAdDialog_Content_Title = "TarnAdDialog_Content_Title";
    static constexpr std::string_view TarnAdDialog_Content_QRCodeSlot_Tip = "TarnAdDialog_Content_QRCodeSlot_Tip";
    static constexpr std::string_view TarnAdDialog_Content_InstallGroup_InstallBtn_Text = "TarnAdDialog_Content_InstallGroup_InstallBtn_Text";
    static constexpr std::string_view TarnAdDialog_Content_ViewGroup_ViewBtn_Text = "TarnAdDialog_Content_ViewGroup_ViewBtn_Text";
    // The BindCard and Notice keys close the list at indices 201 to 206, far from the first
    // TRPass_ keys at 1 to 13. Code that collects the TRPass_ texts has to go through the whole
    // list.
    static constexpr std::string_view TRPass_BindCard_Tip = "TRPass_BindCard_Tip";
    static constexpr std::string_view TRPass_BindCard_Name = "TRPass_BindCard_Name";
    static constexpr std::string_view TRPass_BindCard_CardID = "TRPass_BindCard_CardID";
    static constexpr std::string_view TRPass_BindCard_Button = "TRPass_BindCard_Button";
    // CN and EN are part of the key and do not follow the current language: each language's tables
    // hold both keys, and the caller decides which one to show.
    static constexpr std::string_view TRPass_Notice_CN = "TRPass_Notice_CN";
    // The last key, index 206. PictureText is loaded with the other tables, but its keys are not
    // in this list, so a check over AllKeys says nothing about the picture names.
    static constexpr std::string_view TRPass_Notice_EN = "TRPass_Notice_EN";

    // Every key above, in table order.
    static constexpr std::array<std::string_view, 207> kAllKeys = {
        TarnAdDialog_Content_BtnReward_Text,
        TRPass_Login_Title,
        TRPass_Login_UserName_UserNameInit,
        TRPass_Login_Password_PasswordInit,
        TRPass_Login_LoginButton_Text,
        TRPass_Login_QuickLoginButton_Text,
        TRPass_Login_FindPasswordButton,
        TRPass_Login_RegisterButton_Text,
        TRPass_Register_Title,
        TRPass_Register_UserName_UserNameInit,
        TRPass_Register_Password_PasswordInit,
        TRPass_Register_Check_PasswordInit,
        TRPass_Register_UserAgreement,
        TRPass_FindPassword_Tip,
        QRCodeDialog_Pos_Tip,
        TRPass_About_Title,
        TRPass_About_FeedBackButton_Text,
        TRPass_About_TermsButton_Text,
        TRPass_About_PrivacyButton_Text,
        GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK,
        GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK_1,
        UI_TRPASSUI_DOLOGIN,
        UI_TRPASSUI_DOLOGIN_1,
        UI_TRPASSUI_DOREGISTER,
        UI_TRPASSUI_DOREGISTER_1,
        UI_TRPASSUI_DOREGISTER_2,
        UI_TRPASSUI_DOREGISTER_3,
        UI_TRPASSUI_DOCHECK,
        register_,
        GAME_NAME,
        CALENDER_FLUSH,
        CALENDER_STARTGAME,
        CALENDER_TITLE,
        CALENDER_MONTH_1,
        CALENDER_MONTH_2,
        CALENDER_MONTH_3,
        CALENDER_MONTH_4,
        CALENDER_MONTH_5,
        CALENDER_MONTH_6,
        CALENDER_MONTH_7,
        CALENDER_MONTH_8,
        CALENDER_MONTH_9,
        CALENDER_MONTH_10,
        CALENDER_MONTH_11,
        CALENDER_MONTH_12,
        LEVELCHALLENGE_ONENABLE,
        DAILYCHALLENGE_ONENABLE,
        DATACONTROLLER,
        DATACONTROLLER_1,
        DATACONTROLLER_2,
        DATACONTROLLER_3,
        RESETSTATISTICSDIALOG_ONUISHOW,
        FINISHDIALOG_ONUISHOW,
        FINISHDIALOG_ONUISHOW_1,
        FINISHDIALOG_SHOWOTHERINFO,
        FINISHDIALOG_SHOWOTHERINFO_1,
        FINISHDIALOG_SHOWOTHERINFO_2,
        FINISHDIALOG_SHOWOTHERINFO_3,
        FINISHDIALOG_SHOWOTHERINFO_4,
        FINISHDIALOG_SHOWOTHERINFO_5,
        FINISHDIALOG_SHOWOTHERINFO_6,
        AD_NOT_READY,
        AD_NOT_FINISH,
        SAVE_PROBLEM_DISK_FULL,
        SAVE_PROBLEM_NO_PERMISSION,
        SAVE_PROBLEM_IO_ERROR,
        SAVE_PROBLEM_LOCKED,
        SAVE_PROBLEM_GONE,
        Skin_Name_0,
        Skin_Name_1,
        Skin_Name_2,
        Skin_Name_3,
        Skin_Name_4,
        Skin_Name_5,
        Skin_Name_6,
        Skin_Name_7,
        Skin_Name_8,
        Skin_Name_9,
        UI_SAVINGPOTDIALOG_ONUISHOW,
        UI_SAVINGPOTDIALOG_CHECKMONEY,
        GAME_GAMESCRIPTS_UI_GAMEBOARD_ONHINTTOGGLECLICK,
        UI_STRENGTHDIALOG_ONUISHOW,
        UI_STRENGTHDIALOG_ONVIDEOCLICK,
        UI_STRENGTHDIALOG_ONVIDEOCLICK_1,
        UI_Get_Coins,
        Strength_Full,
        Strength_InFree,
        UI_REDEEMDIALOG_CLICKOK,
        Tutorial_Step_1,
        Tutorial_Step_2,
        Tutorial_Step_3,
        Tutorial_Step_4,
        Tutorial_Step_5,
        Tutorial_Step_6,
        Tutorial_Step_7,
        DailyChallenge_Title,
        DailyChallenge_Button_Text,
        DailyWelcome_Tip,
        DailyWelcome_BtnReset_Text,
        DailyWelcomeDialog_Tip1,
        DailyWelcomeDialog_BtnReset_Text,
        Calender_Week_Mon,
        Calender_Week_Tue,
        Calender_Week_Wed,
        Calender_Week_Thu,
        Calender_Week_Fri,
        Calender_Week_Sat,
        Calender_Week_Sun,
        Calender_Progress_Caption,
        LevelChallenge_Title,
        LevelChallenge_Button_Text,
        DailyWelcomeDialog_Title,
        ResetStatisticsDialog_BtnReset_Text,
        ResetStatisticsDialog_BtnCancel_Text,
        DeletePractiseDialog_Top_Text,
        DeletePractiseDialog_Tip,
        DeletePractiseDialog_BtnReset_Text,
        DeletePractiseDialog_BtnCancel_Text,
        FinishDialog_Difficulty_Text,
        FinishDialog_Level_Text,
        FinishDialog_Time_Text,
        FinishDialog_Btn_MainPage_Text,
        FinishDialog_Date_Text,
        FinishDialog_Btn_NewGame_Text,
        GameBoard_BG_Head__cup_gameMode,
        GameBoard_BG_HintBtn_On_node_Text,
        GameBoard_BG_SizeControl_ZoomIn_Text,
        GameBoard_BG_SizeControl_ZoomOut_Text,
        GameBoard_Button_Text,
        LevelChooseDialog_Title,
        MainBoard_Bottom_statistics_Background_Checkmark_Label,
        MainBoard_Panels_LobbyBoard_BG_Quick_Channel_Channel_d_Button_Text,
        MainBoard_Panels_LobbyBoard_BG_Quick_Channel_Channel_d_MoreBtn,
        MainBoard_Panels_LobbyBoard_BG_Btn_Continue_Text,
        MainBoard_Panels_LobbyBoard_BG_Btn_NewGame_Text,
        MainBoard_Panels_LobbyBoard_BG_Btn_Practise_Text,
        MainBoard_Panels_Statistics_Model_Easy_0_Label,
        MainBoard_Panels_Statistics_Model_Mid_1_Label,
        MainBoard_Panels_Statistics_Model_Hard_2_Label,
        MainBoard_Panels_Statistics_Model_Expert_3_Label,
        MainBoard_Panels_Statistics_Ts1,
        MainBoard_Panels_Statistics_Ts2,
        MainBoard_Panels_Statistics_Ts3,
        MainBoard_Panels_Statistics_Ts4,
        MainBoard_Panels_Statistics_Button_Text,
        ModelChooseDialog_BG_Top_ChooseModel,
        ModelChooseDialog_BG_Buttons_Btn_Begin_Text,
        ModelChooseDialog_BG_Buttons_Btn_Easy_Text,
        ModelChooseDialog_BG_Buttons_Btn_Normal_Text,
        ModelChooseDialog_BG_Buttons_Btn_Hard_Text,
        ModelChooseDialog_BG_Buttons_Btn_VeryHard_Text,
        ModelChooseDialog_BG_Buttons_Btn_Level_Text,
        ResetStatisticsDialog_Top_Text,
        RestartBoard_Content_titleText,
        RestartBoard_Content_Btns_ReplayBtn_Text,
        RestartBoard_Content_Btns_ExitBtn_Text,
        ReviveDialog_Content_BG_title,
        ReviveDialog_Content_BG_ReviveBtn_Text,
        ReviveDialog_Content_BG_ReStartBtn_ReStartBtn,
        SetDialog_BG_Top_Set,
        SetDialog_BG_BtnLan_Text,
        SetDialog_BG_BtnInt_Text,
        SetDialog_BG_BtnMod_Text,
        SetDialog_BG_BtnRedeem_Text,
        SetDialog_BG_TogSoundEffect_Label,
        SetDialog_BG_TogMusic_Label,
        SetDialog_BG_TogTimer_Label,
        SetDialog_BG_version,
        SetDialog_BG_FeedBack_Text,
        SetDialog_BG_FaceBook_Text,
        SetDialog_Lan_Top_Lan,
        SetDialog_Lan_LanChoose_Tog_zh_Label,
        SetDialog_Lan_LanChoose_Tog_zht_Label,
        SetDialog_Model_Top_Model,
        SetDialog_Model_ModelChoose_Tog_standard_Label,
        SetDialog_Model_ModelChoose_Tog_standard_Label_Text,
        SetDialog_Model_ModelChoose_Tog_classic_Label,
        SetDialog_Model_ModelChoose_Tog_classic_Label_Text,
        TutorialBoard_BG_title,
        TutorialBoard_BG_SkipBtn_Text,
        TutorialBoard_BG_1_Window_Text,
        TutorialBoard_BG_1_Window_StartBtn_Text,
        TutorialBoard_BG_2_MessageTip_Text,
        GetCoinDialog_Bg_Title,
        GetCoinDialog_GetBtn_Text,
        SavingPotDialog_Bg_Title,
        SavingPotDialog_TakeByAd1_Text,
        SavingPotDialog_Receive1_Text,
        SavingPotDialog_TakeByAd2_Text,
        SavingPotDialog_TakeByAd3_Text,
        SavingPotDialog_TakeByAd5_Text,
        SkinDialog_Content_Title,
        SkinDialog_Content_View_SkinItem_UsingBtn_Label,
        SkinDialog_Content_View_SkinItem_UseBtn_Label,
        StrengthDialog_Content_Title,
        StrengthDialog_Content_des,
        StrengthDialog_Content_recoverallBtn_adcover,
        TarnAdDialog_Content_Title,
        TarnAdDialog_Content_QRCodeSlot_Tip,
        TarnAdDialog_Content_InstallGroup_InstallBtn_Text,
        TarnAdDialog_Content_ViewGroup_ViewBtn_Text,
        TRPass_BindCard_Tip,
        TRPass_BindCard_Name,
        TRPass_BindCard_CardID,
        TRPass_BindCard_Button,
        TRPass_Notice_CN,
        TRPass_Notice_EN,
    };
};
// clang-format on

}  // namespace text
