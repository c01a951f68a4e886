// Every key of the text tables, each constant equal to its own name, and the loading of the
// tables. The picture names of the practice puzzles are the tier name and the picture number
// ("Easy12"); "register" is a word of the language, so its constant is register_.
#pragma once

#include <string_view>
#include <vector>

namespace text {

struct LString {
    // Picture names, one per practice puzzle.
    static constexpr std::string_view Begin1 = "Begin1";
    static constexpr std::string_view Begin2 = "Begin2";
    static constexpr std::string_view Begin3 = "Begin3";
    static constexpr std::string_view Begin4 = "Begin4";
    static constexpr std::string_view Begin5 = "Begin5";
    static constexpr std::string_view Begin6 = "Begin6";
    static constexpr std::string_view Begin7 = "Begin7";
    static constexpr std::string_view Begin8 = "Begin8";
    static constexpr std::string_view Begin9 = "Begin9";
    static constexpr std::string_view Begin10 = "Begin10";
    static constexpr std::string_view Easy1 = "Easy1";
    static constexpr std::string_view Easy2 = "Easy2";
    static constexpr std::string_view Easy3 = "Easy3";
    static constexpr std::string_view Easy4 = "Easy4";
    static constexpr std::string_view Easy5 = "Easy5";
    static constexpr std::string_view Easy6 = "Easy6";
    static constexpr std::string_view Easy7 = "Easy7";
    static constexpr std::string_view Easy8 = "Easy8";
    static constexpr std::string_view Easy9 = "Easy9";
    static constexpr std::string_view Easy10 = "Easy10";
    static constexpr std::string_view Easy11 = "Easy11";
    static constexpr std::string_view Easy12 = "Easy12";
    static constexpr std::string_view Easy13 = "Easy13";
    static constexpr std::string_view Easy14 = "Easy14";
    static constexpr std::string_view Easy15 = "Easy15";
    static constexpr std::string_view Easy16 = "Easy16";
    static constexpr std::string_view Easy17 = "Easy17";
    static constexpr std::string_view Easy18 = "Easy18";
    static constexpr std::string_view Easy19 = "Easy19";
    static constexpr std::string_view Easy20 = "Easy20";
    static constexpr std::string_view Easy21 = "Easy21";
    static constexpr std::string_view Easy22 = "Easy22";
    static constexpr std::string_view Easy23 = "Easy23";
    static constexpr std::string_view Easy24 = "Easy24";
    static constexpr std::string_view Easy25 = "Easy25";
    static constexpr std::string_view Easy26 = "Easy26";
    static constexpr std::string_view Easy27 = "Easy27";
    static constexpr std::string_view Easy28 = "Easy28";
    static constexpr std::string_view Easy29 = "Easy29";
    static constexpr std::string_view Easy30 = "Easy30";
    static constexpr std::string_view Easy31 = "Easy31";
    static constexpr std::string_view Easy32 = "Easy32";
    static constexpr std::string_view Easy33 = "Easy33";
    static constexpr std::string_view Easy34 = "Easy34";
    static constexpr std::string_view Easy35 = "Easy35";
    static constexpr std::string_view Easy36 = "Easy36";
    static constexpr std::string_view Easy37 = "Easy37";
    static constexpr std::string_view Easy38 = "Easy38";
    static constexpr std::string_view Easy39 = "Easy39";
    static constexpr std::string_view Easy40 = "Easy40";
    static constexpr std::string_view Easy41 = "Easy41";
    static constexpr std::string_view Easy42 = "Easy42";
    static constexpr std::string_view Easy43 = "Easy43";
    static constexpr std::string_view Easy44 = "Easy44";
    static constexpr std::string_view Easy45 = "Easy45";
    static constexpr std::string_view Easy46 = "Easy46";
    static constexpr std::string_view Easy47 = "Easy47";
    static constexpr std::string_view Easy48 = "Easy48";
    static constexpr std::string_view Easy49 = "Easy49";
    static constexpr std::string_view Easy50 = "Easy50";
    static constexpr std::string_view Easy51 = "Easy51";
    static constexpr std::string_view Easy52 = "Easy52";
    static constexpr std::string_view Easy53 = "Easy53";
    static constexpr std::string_view Easy54 = "Easy54";
    static constexpr std::string_view Easy55 = "Easy55";
    static constexpr std::string_view Easy56 = "Easy56";
    static constexpr std::string_view Easy57 = "Easy57";
    static constexpr std::string_view Easy58 = "Easy58";
    static constexpr std::string_view Easy59 = "Easy59";
    static constexpr std::string_view Easy60 = "Easy60";
    static constexpr std::string_view Easy61 = "Easy61";
    static constexpr std::string_view Easy62 = "Easy62";
    static constexpr std::string_view Easy63 = "Easy63";
    static constexpr std::string_view Easy64 = "Easy64";
    static constexpr std::string_view Easy65 = "Easy65";
    static constexpr std::string_view Easy66 = "Easy66";
    static constexpr std::string_view Easy67 = "Easy67";
    static constexpr std::string_view Easy68 = "Easy68";
    static constexpr std::string_view Easy69 = "Easy69";
    static constexpr std::string_view Easy70 = "Easy70";
    static constexpr std::string_view Easy71 = "Easy71";
    static constexpr std::string_view Easy72 = "Easy72";
    static constexpr std::string_view Easy73 = "Easy73";
    static constexpr std::string_view Easy74 = "Easy74";
    static constexpr std::string_view Easy75 = "Easy75";
    static constexpr std::string_view Easy76 = "Easy76";
    static constexpr std::string_view Easy77 = "Easy77";
    static constexpr std::string_view Easy78 = "Easy78";
    static constexpr std::string_view Easy79 = "Easy79";
    static constexpr std::string_view Easy80 = "Easy80";
    static constexpr std::string_view Easy81 = "Easy81";
    static constexpr std::string_view Easy82 = "Easy82";
    static constexpr std::string_view Easy83 = "Easy83";
    static constexpr std::string_view Easy84 = "Easy84";
    static constexpr std::string_view Easy85 = "Easy85";
    static constexpr std::string_view Easy86 = "Easy86";
    static constexpr std::string_view Easy87 = "Easy87";
    static constexpr std::string_view Easy88 = "Easy88";
    static constexpr std::string_view Easy89 = "Easy89";
    static constexpr std::string_view Easy90 = "Easy90";
    static constexpr std::string_view Easy91 = "Easy91";
    static constexpr std::string_view Easy92 = "Easy92";
    static constexpr std::string_view Easy93 = "Easy93";
    static constexpr std::string_view Easy94 = "Easy94";
    static constexpr std::string_view Easy95 = "Easy95";
    static constexpr std::string_view Easy96 = "Easy96";
    static constexpr std::string_view Easy97 = "Easy97";
    static constexpr std::string_view Easy98 = "Easy98";
    static constexpr std::string_view Easy99 = "Easy99";
    static constexpr std::string_view Easy100 = "Easy100";
    static constexpr std::string_view Mid1 = "Mid1";
    static constexpr std::string_view Mid2 = "Mid2";
    static constexpr std::string_view Mid3 = "Mid3";
    static constexpr std::string_view Mid4 = "Mid4";
    static constexpr std::string_view Mid5 = "Mid5";
    static constexpr std::string_view Mid6 = "Mid6";
    static constexpr std::string_view Mid7 = "Mid7";
    static constexpr std::string_view Mid8 = "Mid8";
    static constexpr std::string_view Mid9 = "Mid9";
    static constexpr std::string_view Mid10 = "Mid10";
    static constexpr std::string_view Mid11 = "Mid11";
    static constexpr std::string_view Mid12 = "Mid12";
    static constexpr std::string_view Mid13 = "Mid13";
    static constexpr std::string_view Mid14 = "Mid14";
    static constexpr std::string_view Mid15 = "Mid15";
    static constexpr std::string_view Mid16 = "Mid16";
    static constexpr std::string_view Mid17 = "Mid17";
    static constexpr std::string_view Mid18 = "Mid18";
    static constexpr std::string_view Mid19 = "Mid19";
    static constexpr std::string_view Mid20 = "Mid20";
    static constexpr std::string_view Mid21 = "Mid21";
    static constexpr std::string_view Mid22 = "Mid22";
    static constexpr std::string_view Mid23 = "Mid23";
    static constexpr std::string_view Mid24 = "Mid24";
    static constexpr std::string_view Mid25 = "Mid25";
    static constexpr std::string_view Mid26 = "Mid26";
    static constexpr std::string_view Mid27 = "Mid27";
    static constexpr std::string_view Mid28 = "Mid28";
    static constexpr std::string_view Mid29 = "Mid29";
    static constexpr std::string_view Mid30 = "Mid30";
    static constexpr std::string_view Mid31 = "Mid31";
    static constexpr std::string_view Mid32 = "Mid32";
    static constexpr std::string_view Mid33 = "Mid33";
    static constexpr std::string_view Mid34 = "Mid34";
    static constexpr std::string_view Mid35 = "Mid35";
    static constexpr std::string_view Mid36 = "Mid36";
    static constexpr std::string_view Mid37 = "Mid37";
    static constexpr std::string_view Mid38 = "Mid38";
    static constexpr std::string_view Mid39 = "Mid39";
    static constexpr std::string_view Mid40 = "Mid40";
    static constexpr std::string_view Mid41 = "Mid41";
    static constexpr std::string_view Mid42 = "Mid42";
    static constexpr std::string_view Mid43 = "Mid43";
    static constexpr std::string_view Mid44 = "Mid44";
    static constexpr std::string_view Mid45 = "Mid45";
    static constexpr std::string_view Mid46 = "Mid46";
    static constexpr std::string_view Mid47 = "Mid47";
    static constexpr std::string_view Mid48 = "Mid48";
    static constexpr std::string_view Mid49 = "Mid49";
    static constexpr std::string_view Mid50 = "Mid50";
    static constexpr std::string_view Mid51 = "Mid51";
    static constexpr std::string_view Mid52 = "Mid52";
    static constexpr std::string_view Mid53 = "Mid53";
    static constexpr std::string_view Mid54 = "Mid54";
    static constexpr std::string_view Mid55 = "Mid55";
    static constexpr std::string_view Mid56 = "Mid56";
    static constexpr std::string_view Mid57 = "Mid57";
    static constexpr std::string_view Mid58 = "Mid58";
    static constexpr std::string_view Mid59 = "Mid59";
    static constexpr std::string_view Mid60 = "Mid60";
    static constexpr std::string_view Mid61 = "Mid61";
    static constexpr std::string_view Mid62 = "Mid62";
    static constexpr std::string_view Mid63 = "Mid63";
    static constexpr std::string_view Mid64 = "Mid64";
    static constexpr std::string_view Mid65 = "Mid65";
    static constexpr std::string_view Mid66 = "Mid66";
    static constexpr std::string_view Mid67 = "Mid67";
    static constexpr std::string_view Mid68 = "Mid68";
    static constexpr std::string_view Mid69 = "Mid69";
    static constexpr std::string_view Mid70 = "Mid70";
    static constexpr std::string_view Mid71 = "Mid71";
    static constexpr std::string_view Mid72 = "Mid72";
    static constexpr std::string_view Mid73 = "Mid73";
    static constexpr std::string_view Mid74 = "Mid74";
    static constexpr std::string_view Mid75 = "Mid75";
    static constexpr std::string_view Mid76 = "Mid76";
    static constexpr std::string_view Mid77 = "Mid77";
    static constexpr std::string_view Mid78 = "Mid78";
    static constexpr std::string_view Mid79 = "Mid79";
    static constexpr std::string_view Mid80 = "Mid80";
    static constexpr std::string_view Mid81 = "Mid81";
    static constexpr std::string_view Mid82 = "Mid82";
    static constexpr std::string_view Mid83 = "Mid83";
    static constexpr std::string_view Mid84 = "Mid84";
    static constexpr std::string_view Mid85 = "Mid85";
    static constexpr std::string_view Mid86 = "Mid86";
    static constexpr std::string_view Mid87 = "Mid87";
    static constexpr std::string_view Mid88 = "Mid88";
    static constexpr std::string_view Mid89 = "Mid89";
    static constexpr std::string_view Mid90 = "Mid90";
    static constexpr std::string_view Mid91 = "Mid91";
    static constexpr std::string_view Mid92 = "Mid92";
    static constexpr std::string_view Mid93 = "Mid93";
    static constexpr std::string_view Mid94 = "Mid94";
    static constexpr std::string_view Mid95 = "Mid95";
    static constexpr std::string_view Mid96 = "Mid96";
    static constexpr std::string_view Mid97 = "Mid97";
    static constexpr std::string_view Mid98 = "Mid98";
    static constexpr std::string_view Mid99 = "Mid99";
    static constexpr std::string_view Mid100 = "Mid100";
    static constexpr std::string_view Hard1 = "Hard1";
    static constexpr std::string_view Hard2 = "Hard2";
    static constexpr std::string_view Hard3 = "Hard3";
    static constexpr std::string_view Hard4 = "Hard4";
    static constexpr std::string_view Hard5 = "Hard5";
    static constexpr std::string_view Hard6 = "Hard6";
    static constexpr std::string_view Hard7 = "Hard7";
    static constexpr std::string_view Hard8 = "Hard8";
    static constexpr std::string_view Hard9 = "Hard9";
    static constexpr std::string_view Hard10 = "Hard10";
    static constexpr std::string_view Hard11 = "Hard11";
    static constexpr std::string_view Hard12 = "Hard12";
    static constexpr std::string_view Hard13 = "Hard13";
    static constexpr std::string_view Hard14 = "Hard14";
    static constexpr std::string_view Hard15 = "Hard15";
    static constexpr std::string_view Hard16 = "Hard16";
    static constexpr std::string_view Hard17 = "Hard17";
    static constexpr std::string_view Hard18 = "Hard18";
    static constexpr std::string_view Hard19 = "Hard19";
    static constexpr std::string_view Hard20 = "Hard20";
    static constexpr std::string_view Hard21 = "Hard21";
    static constexpr std::string_view Hard22 = "Hard22";
    static constexpr std::string_view Hard23 = "Hard23";
    static constexpr std::string_view Hard24 = "Hard24";
    static constexpr std::string_view Hard25 = "Hard25";
    static constexpr std::string_view Hard26 = "Hard26";
    static constexpr std::string_view Hard27 = "Hard27";
    static constexpr std::string_view Hard28 = "Hard28";
    static constexpr std::string_view Hard29 = "Hard29";
    static constexpr std::string_view Hard30 = "Hard30";
    static constexpr std::string_view Hard31 = "Hard31";
    static constexpr std::string_view Hard32 = "Hard32";
    static constexpr std::string_view Hard33 = "Hard33";
    static constexpr std::string_view Hard34 = "Hard34";
    static constexpr std::string_view Hard35 = "Hard35";
    static constexpr std::string_view Hard36 = "Hard36";
    static constexpr std::string_view Hard37 = "Hard37";
    static constexpr std::string_view Hard38 = "Hard38";
    static constexpr std::string_view Hard39 = "Hard39";
    static constexpr std::string_view Hard40 = "Hard40";
    static constexpr std::string_view Hard41 = "Hard41";
    static constexpr std::string_view Hard42 = "Hard42";
    static constexpr std::string_view Hard43 = "Hard43";
    static constexpr std::string_view Hard44 = "Hard44";
    static constexpr std::string_view Hard45 = "Hard45";
    static constexpr std::string_view Hard46 = "Hard46";
    static constexpr std::string_view Hard47 = "Hard47";
    static constexpr std::string_view Hard48 = "Hard48";
    static constexpr std::string_view Hard49 = "Hard49";
    static constexpr std::string_view Hard50 = "Hard50";
    static constexpr std::string_view Hard51 = "Hard51";
    static constexpr std::string_view Hard52 = "Hard52";
    static constexpr std::string_view Hard53 = "Hard53";
    static constexpr std::string_view Hard54 = "Hard54";
    static constexpr std::string_view Hard55 = "Hard55";
    static constexpr std::string_view Hard56 = "Hard56";
    static constexpr std::string_view Hard57 = "Hard57";
    static constexpr std::string_view Hard58 = "Hard58";
    static constexpr std::string_view Hard59 = "Hard59";
    static constexpr std::string_view Hard60 = "Hard60";
    static constexpr std::string_view Hard61 = "Hard61";
    static constexpr std::string_view Hard62 = "Hard62";
    static constexpr std::string_view Hard63 = "Hard63";
    static constexpr std::string_view Hard64 = "Hard64";
    static constexpr std::string_view Hard65 = "Hard65";
    static constexpr std::string_view Hard66 = "Hard66";
    static constexpr std::string_view Hard67 = "Hard67";
    static constexpr std::string_view Hard68 = "Hard68";
    static constexpr std::string_view Hard69 = "Hard69";
    static constexpr std::string_view Hard70 = "Hard70";
    static constexpr std::string_view Hard71 = "Hard71";
    static constexpr std::string_view Hard72 = "Hard72";
    static constexpr std::string_view Hard73 = "Hard73";
    static constexpr std::string_view Hard74 = "Hard74";
    static constexpr std::string_view Hard75 = "Hard75";
    static constexpr std::string_view Hard76 = "Hard76";
    static constexpr std::string_view Hard77 = "Hard77";
    static constexpr std::string_view Hard78 = "Hard78";
    static constexpr std::string_view Hard79 = "Hard79";
    static constexpr std::string_view Hard80 = "Hard80";
    static constexpr std::string_view Hard81 = "Hard81";
    static constexpr std::string_view Hard82 = "Hard82";
    static constexpr std::string_view Hard83 = "Hard83";
    static constexpr std::string_view Hard84 = "Hard84";
    static constexpr std::string_view Hard85 = "Hard85";
    static constexpr std::string_view Hard86 = "Hard86";
    static constexpr std::string_view Hard87 = "Hard87";
    static constexpr std::string_view Hard88 = "Hard88";
    static constexpr std::string_view Hard89 = "Hard89";
    static constexpr std::string_view Hard90 = "Hard90";
    static constexpr std::string_view Hard91 = "Hard91";
    static constexpr std::string_view Hard92 = "Hard92";
    static constexpr std::string_view Hard93 = "Hard93";
    static constexpr std::string_view Hard94 = "Hard94";
    static constexpr std::string_view Hard95 = "Hard95";
    static constexpr std::string_view Hard96 = "Hard96";
    static constexpr std::string_view Hard97 = "Hard97";
    static constexpr std::string_view Hard98 = "Hard98";
    static constexpr std::string_view Hard99 = "Hard99";
    static constexpr std::string_view Hard100 = "Hard100";
    static constexpr std::string_view Expert1 = "Expert1";
    static constexpr std::string_view Expert2 = "Expert2";
    static constexpr std::string_view Expert3 = "Expert3";
    static constexpr std::string_view Expert4 = "Expert4";
    static constexpr std::string_view Expert5 = "Expert5";
    static constexpr std::string_view Expert6 = "Expert6";
    static constexpr std::string_view Expert7 = "Expert7";
    static constexpr std::string_view Expert8 = "Expert8";
    static constexpr std::string_view Expert9 = "Expert9";
    static constexpr std::string_view Expert10 = "Expert10";
    static constexpr std::string_view Expert11 = "Expert11";
    static constexpr std::string_view Expert12 = "Expert12";
    static constexpr std::string_view Expert13 = "Expert13";
    static constexpr std::string_view Expert14 = "Expert14";
    static constexpr std::string_view Expert15 = "Expert15";
    static constexpr std::string_view Expert16 = "Expert16";
    static constexpr std::string_view Expert17 = "Expert17";
    static constexpr std::string_view Expert18 = "Expert18";
    static constexpr std::string_view Expert19 = "Expert19";
    static constexpr std::string_view Expert20 = "Expert20";
    static constexpr std::string_view Expert21 = "Expert21";
    static constexpr std::string_view Expert22 = "Expert22";
    static constexpr std::string_view Expert23 = "Expert23";
    static constexpr std::string_view Expert24 = "Expert24";
    static constexpr std::string_view Expert25 = "Expert25";
    static constexpr std::string_view Expert26 = "Expert26";
    static constexpr std::string_view Expert27 = "Expert27";
    static constexpr std::string_view Expert28 = "Expert28";
    static constexpr std::string_view Expert29 = "Expert29";
    static constexpr std::string_view Expert30 = "Expert30";
    static constexpr std::string_view Expert31 = "Expert31";
    static constexpr std::string_view Expert32 = "Expert32";
    static constexpr std::string_view Expert33 = "Expert33";
    static constexpr std::string_view Expert34 = "Expert34";
    static constexpr std::string_view Expert35 = "Expert35";
    static constexpr std::string_view Expert36 = "Expert36";
    static constexpr std::string_view Expert37 = "Expert37";
    static constexpr std::string_view Expert38 = "Expert38";
    static constexpr std::string_view Expert39 = "Expert39";
    static constexpr std::string_view Expert40 = "Expert40";
    static constexpr std::string_view Expert41 = "Expert41";
    static constexpr std::string_view Expert42 = "Expert42";
    static constexpr std::string_view Expert43 = "Expert43";
    static constexpr std::string_view Expert44 = "Expert44";
    static constexpr std::string_view Expert45 = "Expert45";
    static constexpr std::string_view Expert46 = "Expert46";
    static constexpr std::string_view Expert47 = "Expert47";
    static constexpr std::string_view Expert48 = "Expert48";
    static constexpr std::string_view Expert49 = "Expert49";
    static constexpr std::string_view Expert50 = "Expert50";
    static constexpr std::string_view Expert51 = "Expert51";
    static constexpr std::string_view Expert52 = "Expert52";
    static constexpr std::string_view Expert53 = "Expert53";
    static constexpr std::string_view Expert54 = "Expert54";
    static constexpr std::string_view Expert55 = "Expert55";
    static constexpr std::string_view Expert56 = "Expert56";
    static constexpr std::string_view Expert57 = "Expert57";
    static constexpr std::string_view Expert58 = "Expert58";
    static constexpr std::string_view Expert59 = "Expert59";
    static constexpr std::string_view Expert60 = "Expert60";
    static constexpr std::string_view Expert61 = "Expert61";
    static constexpr std::string_view Expert62 = "Expert62";
    static constexpr std::string_view Expert63 = "Expert63";
    static constexpr std::string_view Expert64 = "Expert64";
    static constexpr std::string_view Expert65 = "Expert65";
    static constexpr std::string_view Expert66 = "Expert66";
    static constexpr std::string_view Expert67 = "Expert67";
    static constexpr std::string_view Expert68 = "Expert68";
    static constexpr std::string_view Expert69 = "Expert69";
    static constexpr std::string_view Expert70 = "Expert70";
    static constexpr std::string_view Expert71 = "Expert71";
    static constexpr std::string_view Expert72 = "Expert72";
    static constexpr std::string_view Expert73 = "Expert73";
    static constexpr std::string_view Expert74 = "Expert74";
    static constexpr std::string_view Expert75 = "Expert75";
    static constexpr std::string_view Expert76 = "Expert76";
    static constexpr std::string_view Expert77 = "Expert77";
    static constexpr std::string_view Expert78 = "Expert78";
    static constexpr std::string_view Expert79 = "Expert79";
    static constexpr std::string_view Expert80 = "Expert80";
    static constexpr std::string_view Expert81 = "Expert81";
    static constexpr std::string_view Expert82 = "Expert82";
    static constexpr std::string_view Expert83 = "Expert83";
    static constexpr std::string_view Expert84 = "Expert84";
    static constexpr std::string_view Expert85 = "Expert85";
    static constexpr std::string_view Expert86 = "Expert86";
    static constexpr std::string_view Expert87 = "Expert87";
    static constexpr std::string_view Expert88 = "Expert88";
    static constexpr std::string_view Expert89 = "Expert89";
    static constexpr std::string_view Expert90 = "Expert90";
    static constexpr std::string_view Expert91 = "Expert91";
    static constexpr std::string_view Expert92 = "Expert92";
    static constexpr std::string_view Expert93 = "Expert93";
    static constexpr std::string_view Expert94 = "Expert94";
    static constexpr std::string_view Expert95 = "Expert95";
    static constexpr std::string_view Expert96 = "Expert96";
    static constexpr std::string_view Expert97 = "Expert97";
    static constexpr std::string_view Expert98 = "Expert98";
    static constexpr std::string_view Expert99 = "Expert99";
    static constexpr std::string_view Expert100 = "Expert100";
    // Texts the game's code looks up, the account screen's and the screens' fixed labels.
    static constexpr std::string_view CALENDER_FLUSH = "CALENDER_FLUSH";
    static constexpr std::string_view CALENDER_STARTGAME = "CALENDER_STARTGAME";
    static constexpr std::string_view DAILYCHALLENGE_ONENABLE = "DAILYCHALLENGE_ONENABLE";
    static constexpr std::string_view DATACONTROLLER = "DATACONTROLLER";
    static constexpr std::string_view DATACONTROLLER_1 = "DATACONTROLLER_1";
    static constexpr std::string_view DATACONTROLLER_2 = "DATACONTROLLER_2";
    static constexpr std::string_view DATACONTROLLER_3 = "DATACONTROLLER_3";
    static constexpr std::string_view RESETSTATISTICSDIALOG_ONUISHOW =
        "RESETSTATISTICSDIALOG_ONUISHOW";
    static constexpr std::string_view FINISHDIALOG_ONUISHOW = "FINISHDIALOG_ONUISHOW";
    static constexpr std::string_view FINISHDIALOG_ONUISHOW_1 = "FINISHDIALOG_ONUISHOW_1";
    static constexpr std::string_view FINISHDIALOG_SHOWOTHERINFO = "FINISHDIALOG_SHOWOTHERINFO";
    static constexpr std::string_view FINISHDIALOG_SHOWOTHERINFO_1 = "FINISHDIALOG_SHOWOTHERINFO_1";
    static constexpr std::string_view FINISHDIALOG_SHOWOTHERINFO_2 = "FINISHDIALOG_SHOWOTHERINFO_2";
    static constexpr std::string_view FINISHDIALOG_SHOWOTHERINFO_3 = "FINISHDIALOG_SHOWOTHERINFO_3";
    static constexpr std::string_view FINISHDIALOG_SHOWOTHERINFO_4 = "FINISHDIALOG_SHOWOTHERINFO_4";
    static constexpr std::string_view FINISHDIALOG_SHOWOTHERINFO_5 = "FINISHDIALOG_SHOWOTHERINFO_5";
    static constexpr std::string_view FINISHDIALOG_SHOWOTHERINFO_6 = "FINISHDIALOG_SHOWOTHERINFO_6";
    static constexpr std::string_view AD_NOT_READY = "AD_NOT_READY";
    static constexpr std::string_view AD_NOT_FINISH = "AD_NOT_FINISH";
    static constexpr std::string_view SAVE_PROBLEM_DISK_FULL = "SAVE_PROBLEM_DISK_FULL";
    static constexpr std::string_view SAVE_PROBLEM_NO_PERMISSION = "SAVE_PROBLEM_NO_PERMISSION";
    static constexpr std::string_view SAVE_PROBLEM_IO_ERROR = "SAVE_PROBLEM_IO_ERROR";
    static constexpr std::string_view SAVE_PROBLEM_LOCKED = "SAVE_PROBLEM_LOCKED";
    static constexpr std::string_view SAVE_PROBLEM_GONE = "SAVE_PROBLEM_GONE";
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
    static constexpr std::string_view UI_SAVINGPOTDIALOG_CHECKMONEY =
        "UI_SAVINGPOTDIALOG_CHECKMONEY";
    static constexpr std::string_view GAME_GAMESCRIPTS_UI_GAMEBOARD_ONHINTTOGGLECLICK =
        "GAME_GAMESCRIPTS_UI_GAMEBOARD_ONHINTTOGGLECLICK";
    static constexpr std::string_view UI_STRENGTHDIALOG_ONUISHOW = "UI_STRENGTHDIALOG_ONUISHOW";
    static constexpr std::string_view UI_STRENGTHDIALOG_ONVIDEOCLICK =
        "UI_STRENGTHDIALOG_ONVIDEOCLICK";
    static constexpr std::string_view UI_STRENGTHDIALOG_ONVIDEOCLICK_1 =
        "UI_STRENGTHDIALOG_ONVIDEOCLICK_1";
    static constexpr std::string_view UI_Get_Coins = "UI_Get_Coins";
    static constexpr std::string_view Strength_Full = "Strength_Full";
    static constexpr std::string_view Strength_InFree = "Strength_InFree";
    static constexpr std::string_view UI_REDEEMDIALOG_CLICKOK = "UI_REDEEMDIALOG_CLICKOK";
    static constexpr std::string_view Tutorial_Step_1 = "Tutorial_Step_1";
    static constexpr std::string_view Tutorial_Step_2 = "Tutorial_Step_2";
    static constexpr std::string_view Tutorial_Step_3 = "Tutorial_Step_3";
    static constexpr std::string_view Tutorial_Step_4 = "Tutorial_Step_4";
    static constexpr std::string_view Tutorial_Step_5 = "Tutorial_Step_5";
    static constexpr std::string_view Tutorial_Step_6 = "Tutorial_Step_6";
    static constexpr std::string_view Tutorial_Step_7 = "Tutorial_Step_7";
    static constexpr std::string_view GAME_NAME = "GAME_NAME";
    static constexpr std::string_view TarnAdDialog_Content_BtnReward_Text =
        "TarnAdDialog_Content_BtnReward_Text";
    static constexpr std::string_view TRPass_Login_Title = "TRPass_Login_Title";
    static constexpr std::string_view TRPass_Login_UserName_UserNameInit =
        "TRPass_Login_UserName_UserNameInit";
    static constexpr std::string_view TRPass_Login_Password_PasswordInit =
        "TRPass_Login_Password_PasswordInit";
    static constexpr std::string_view TRPass_Login_LoginButton_Text =
        "TRPass_Login_LoginButton_Text";
    static constexpr std::string_view TRPass_Login_QuickLoginButton_Text =
        "TRPass_Login_QuickLoginButton_Text";
    static constexpr std::string_view TRPass_Login_FindPasswordButton =
        "TRPass_Login_FindPasswordButton";
    static constexpr std::string_view TRPass_Login_RegisterButton_Text =
        "TRPass_Login_RegisterButton_Text";
    static constexpr std::string_view TRPass_Register_Title = "TRPass_Register_Title";
    static constexpr std::string_view TRPass_Register_UserName_UserNameInit =
        "TRPass_Register_UserName_UserNameInit";
    static constexpr std::string_view TRPass_Register_Password_PasswordInit =
        "TRPass_Register_Password_PasswordInit";
    static constexpr std::string_view TRPass_Register_Check_PasswordInit =
        "TRPass_Register_Check_PasswordInit";
    static constexpr std::string_view TRPass_Register_UserAgreement =
        "TRPass_Register_UserAgreement";
    static constexpr std::string_view TRPass_FindPassword_Tip = "TRPass_FindPassword_Tip";
    static constexpr std::string_view QRCodeDialog_Pos_Tip = "QRCodeDialog_Pos_Tip";
    static constexpr std::string_view TRPass_About_Title = "TRPass_About_Title";
    static constexpr std::string_view TRPass_About_FeedBackButton_Text =
        "TRPass_About_FeedBackButton_Text";
    static constexpr std::string_view TRPass_About_TermsButton_Text =
        "TRPass_About_TermsButton_Text";
    static constexpr std::string_view TRPass_About_PrivacyButton_Text =
        "TRPass_About_PrivacyButton_Text";
    static constexpr std::string_view GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK =
        "GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK";
    static constexpr std::string_view GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK_1 =
        "GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK_1";
    static constexpr std::string_view UI_TRPASSUI_DOLOGIN = "UI_TRPASSUI_DOLOGIN";
    static constexpr std::string_view UI_TRPASSUI_DOLOGIN_1 = "UI_TRPASSUI_DOLOGIN_1";
    static constexpr std::string_view UI_TRPASSUI_DOREGISTER = "UI_TRPASSUI_DOREGISTER";
    static constexpr std::string_view UI_TRPASSUI_DOREGISTER_1 = "UI_TRPASSUI_DOREGISTER_1";
    static constexpr std::string_view UI_TRPASSUI_DOREGISTER_2 = "UI_TRPASSUI_DOREGISTER_2";
    static constexpr std::string_view UI_TRPASSUI_DOREGISTER_3 = "UI_TRPASSUI_DOREGISTER_3";
    static constexpr std::string_view UI_TRPASSUI_DOCHECK = "UI_TRPASSUI_DOCHECK";
    static constexpr std::string_view register_ = "register";
    static constexpr std::string_view DailyChallenge_Title = "DailyChallenge_Title";
    static constexpr std::string_view DailyChallenge_Button_Text = "DailyChallenge_Button_Text";
    static constexpr std::string_view DailyWelcome_Tip = "DailyWelcome_Tip";
    static constexpr std::string_view DailyWelcome_BtnReset_Text = "DailyWelcome_BtnReset_Text";
    static constexpr std::string_view DailyWelcomeDialog_Tip1 = "DailyWelcomeDialog_Tip1";
    static constexpr std::string_view DailyWelcomeDialog_BtnReset_Text =
        "DailyWelcomeDialog_BtnReset_Text";
    static constexpr std::string_view DeletePractiseDialog_Top_Text =
        "DeletePractiseDialog_Top_Text";
    static constexpr std::string_view DeletePractiseDialog_Tip = "DeletePractiseDialog_Tip";
    static constexpr std::string_view DeletePractiseDialog_BtnReset_Text =
        "DeletePractiseDialog_BtnReset_Text";
    static constexpr std::string_view DeletePractiseDialog_BtnCancel_Text =
        "DeletePractiseDialog_BtnCancel_Text";
    static constexpr std::string_view FinishDialog_Difficulty_Text = "FinishDialog_Difficulty_Text";
    static constexpr std::string_view FinishDialog_Level_Text = "FinishDialog_Level_Text";
    static constexpr std::string_view FinishDialog_Time_Text = "FinishDialog_Time_Text";
    static constexpr std::string_view FinishDialog_Btn_MainPage_Text =
        "FinishDialog_Btn_MainPage_Text";
    static constexpr std::string_view GameBoard_BG_Head__cup_gameMode =
        "GameBoard_BG_Head__cup_gameMode";
    static constexpr std::string_view GameBoard_BG_HintBtn_On_node_Text =
        "GameBoard_BG_HintBtn_On_node_Text";
    static constexpr std::string_view GameBoard_BG_SizeControl_ZoomIn_Text =
        "GameBoard_BG_SizeControl_ZoomIn_Text";
    static constexpr std::string_view GameBoard_BG_SizeControl_ZoomOut_Text =
        "GameBoard_BG_SizeControl_ZoomOut_Text";
    static constexpr std::string_view GameBoard_Button_Text = "GameBoard_Button_Text";
    static constexpr std::string_view LevelChooseDialog_Title = "LevelChooseDialog_Title";
    static constexpr std::string_view MainBoard_Bottom_statistics_Background_Checkmark_Label =
        "MainBoard_Bottom_statistics_Background_Checkmark_Label";
    static constexpr std::string_view
        MainBoard_Panels_LobbyBoard_BG_Quick_Channel_Channel_d_Button_Text =
            "MainBoard_Panels_LobbyBoard_BG_Quick_Channel_Channel_d_Button_Text";
    static constexpr std::string_view
        MainBoard_Panels_LobbyBoard_BG_Quick_Channel_Channel_d_MoreBtn =
            "MainBoard_Panels_LobbyBoard_BG_Quick_Channel_Channel_d_MoreBtn";
    static constexpr std::string_view MainBoard_Panels_LobbyBoard_BG_Btn_Continue_Text =
        "MainBoard_Panels_LobbyBoard_BG_Btn_Continue_Text";
    static constexpr std::string_view MainBoard_Panels_LobbyBoard_BG_Btn_NewGame_Text =
        "MainBoard_Panels_LobbyBoard_BG_Btn_NewGame_Text";
    static constexpr std::string_view MainBoard_Panels_LobbyBoard_BG_Btn_Practise_Text =
        "MainBoard_Panels_LobbyBoard_BG_Btn_Practise_Text";
    static constexpr std::string_view MainBoard_Panels_Statistics_Model_Easy_0_Label =
        "MainBoard_Panels_Statistics_Model_Easy_0_Label";
    static constexpr std::string_view MainBoard_Panels_Statistics_Model_Mid_1_Label =
        "MainBoard_Panels_Statistics_Model_Mid_1_Label";
    static constexpr std::string_view MainBoard_Panels_Statistics_Model_Hard_2_Label =
        "MainBoard_Panels_Statistics_Model_Hard_2_Label";
    static constexpr std::string_view MainBoard_Panels_Statistics_Model_Expert_3_Label =
        "MainBoard_Panels_Statistics_Model_Expert_3_Label";
    static constexpr std::string_view MainBoard_Panels_Statistics_Ts1 =
        "MainBoard_Panels_Statistics_Ts1";
    static constexpr std::string_view MainBoard_Panels_Statistics_Ts2 =
        "MainBoard_Panels_Statistics_Ts2";
    static constexpr std::string_view MainBoard_Panels_Statistics_Ts3 =
        "MainBoard_Panels_Statistics_Ts3";
    static constexpr std::string_view MainBoard_Panels_Statistics_Ts4 =
        "MainBoard_Panels_Statistics_Ts4";
    static constexpr std::string_view MainBoard_Panels_Statistics_Button_Text =
        "MainBoard_Panels_Statistics_Button_Text";
    static constexpr std::string_view ModelChooseDialog_BG_Top_ChooseModel =
        "ModelChooseDialog_BG_Top_ChooseModel";
    static constexpr std::string_view ModelChooseDialog_BG_Buttons_Btn_VeryHard_Text =
        "ModelChooseDialog_BG_Buttons_Btn_VeryHard_Text";
    static constexpr std::string_view ResetStatisticsDialog_Top_Text =
        "ResetStatisticsDialog_Top_Text";
    static constexpr std::string_view RestartBoard_Content_titleText =
        "RestartBoard_Content_titleText";
    static constexpr std::string_view RestartBoard_Content_Btns_ReplayBtn_Text =
        "RestartBoard_Content_Btns_ReplayBtn_Text";
    static constexpr std::string_view RestartBoard_Content_Btns_ExitBtn_Text =
        "RestartBoard_Content_Btns_ExitBtn_Text";
    static constexpr std::string_view ReviveDialog_Content_BG_title =
        "ReviveDialog_Content_BG_title";
    static constexpr std::string_view ReviveDialog_Content_BG_ReviveBtn_Text =
        "ReviveDialog_Content_BG_ReviveBtn_Text";
    static constexpr std::string_view ReviveDialog_Content_BG_ReStartBtn_ReStartBtn =
        "ReviveDialog_Content_BG_ReStartBtn_ReStartBtn";
    static constexpr std::string_view SetDialog_BG_Top_Set = "SetDialog_BG_Top_Set";
    static constexpr std::string_view SetDialog_BG_BtnLan_Text = "SetDialog_BG_BtnLan_Text";
    static constexpr std::string_view SetDialog_BG_BtnInt_Text = "SetDialog_BG_BtnInt_Text";
    static constexpr std::string_view SetDialog_BG_BtnMod_Text = "SetDialog_BG_BtnMod_Text";
    static constexpr std::string_view SetDialog_BG_BtnRedeem_Text = "SetDialog_BG_BtnRedeem_Text";
    static constexpr std::string_view SetDialog_BG_TogSoundEffect_Label =
        "SetDialog_BG_TogSoundEffect_Label";
    static constexpr std::string_view SetDialog_BG_TogMusic_Label = "SetDialog_BG_TogMusic_Label";
    static constexpr std::string_view SetDialog_BG_TogTimer_Label = "SetDialog_BG_TogTimer_Label";
    static constexpr std::string_view SetDialog_BG_version = "SetDialog_BG_version";
    static constexpr std::string_view SetDialog_Lan_Top_Lan = "SetDialog_Lan_Top_Lan";
    static constexpr std::string_view SetDialog_Lan_LanChoose_Tog_zh_Label =
        "SetDialog_Lan_LanChoose_Tog_zh_Label";
    static constexpr std::string_view SetDialog_Lan_LanChoose_Tog_zht_Label =
        "SetDialog_Lan_LanChoose_Tog_zht_Label";
    static constexpr std::string_view SetDialog_Model_ModelChoose_Tog_standard_Label =
        "SetDialog_Model_ModelChoose_Tog_standard_Label";
    static constexpr std::string_view SetDialog_Model_ModelChoose_Tog_standard_Label_Text =
        "SetDialog_Model_ModelChoose_Tog_standard_Label_Text";
    static constexpr std::string_view SetDialog_Model_ModelChoose_Tog_classic_Label =
        "SetDialog_Model_ModelChoose_Tog_classic_Label";
    static constexpr std::string_view SetDialog_Model_ModelChoose_Tog_classic_Label_Text =
        "SetDialog_Model_ModelChoose_Tog_classic_Label_Text";
    static constexpr std::string_view TutorialBoard_BG_title = "TutorialBoard_BG_title";
    static constexpr std::string_view TutorialBoard_BG_SkipBtn_Text =
        "TutorialBoard_BG_SkipBtn_Text";
    static constexpr std::string_view TutorialBoard_BG_1_Window_Text =
        "TutorialBoard_BG_1_Window_Text";
    static constexpr std::string_view TutorialBoard_BG_1_Window_StartBtn_Text =
        "TutorialBoard_BG_1_Window_StartBtn_Text";
    static constexpr std::string_view TutorialBoard_BG_2_MessageTip_Text =
        "TutorialBoard_BG_2_MessageTip_Text";
    static constexpr std::string_view GetCoinDialog_Bg_Title = "GetCoinDialog_Bg_Title";
    static constexpr std::string_view GetCoinDialog_GetBtn_Text = "GetCoinDialog_GetBtn_Text";
    static constexpr std::string_view SavingPotDialog_Bg_Title = "SavingPotDialog_Bg_Title";
    static constexpr std::string_view SavingPotDialog_TakeByAd1_Text =
        "SavingPotDialog_TakeByAd1_Text";
    static constexpr std::string_view SavingPotDialog_Receive1_Text =
        "SavingPotDialog_Receive1_Text";
    static constexpr std::string_view SavingPotDialog_TakeByAd2_Text =
        "SavingPotDialog_TakeByAd2_Text";
    static constexpr std::string_view SavingPotDialog_TakeByAd3_Text =
        "SavingPotDialog_TakeByAd3_Text";
    static constexpr std::string_view SavingPotDialog_TakeByAd5_Text =
        "SavingPotDialog_TakeByAd5_Text";
    static constexpr std::string_view SkinDialog_Content_Title = "SkinDialog_Content_Title";
    static constexpr std::string_view SkinDialog_Content_View_SkinItem_UsingBtn_Label =
        "SkinDialog_Content_View_SkinItem_UsingBtn_Label";
    static constexpr std::string_view SkinDialog_Content_View_SkinItem_UseBtn_Label =
        "SkinDialog_Content_View_SkinItem_UseBtn_Label";
    static constexpr std::string_view StrengthDialog_Content_Title = "StrengthDialog_Content_Title";
    static constexpr std::string_view StrengthDialog_Content_des = "StrengthDialog_Content_des";
    static constexpr std::string_view StrengthDialog_Content_recoverallBtn_adcover =
        "StrengthDialog_Content_recoverallBtn_adcover";
    // The cross-promotion advert dialog's labels.
    static constexpr std::string_view TarnAdDialog_Content_Title = "TarnAdDialog_Content_Title";
    static constexpr std::string_view TarnAdDialog_Content_QRCodeSlot_Tip =
        "TarnAdDialog_Content_QRCodeSlot_Tip";
    static constexpr std::string_view TarnAdDialog_Content_InstallGroup_InstallBtn_Text =
        "TarnAdDialog_Content_InstallGroup_InstallBtn_Text";
    static constexpr std::string_view TarnAdDialog_Content_ViewGroup_ViewBtn_Text =
        "TarnAdDialog_Content_ViewGroup_ViewBtn_Text";
    // The account screen (UI/TRPass).
    static constexpr std::string_view TRPass_BindCard_Tip = "TRPass_BindCard_Tip";
    static constexpr std::string_view TRPass_BindCard_Name = "TRPass_BindCard_Name";
    static constexpr std::string_view TRPass_BindCard_CardID = "TRPass_BindCard_CardID";
    static constexpr std::string_view TRPass_BindCard_Button = "TRPass_BindCard_Button";
    static constexpr std::string_view TRPass_Notice_CN = "TRPass_Notice_CN";
    static constexpr std::string_view TRPass_Notice_EN = "TRPass_Notice_EN";

    // All of the above, picture names first.
    static const std::vector<std::string_view>& AllKeys();

    // The text tables of the current language, each added to LocalizedDict.
    static void Load_TarnText();
    static void Load_ScriptText();
    static void Load_UIPrefabText();
    // The picture names, a table of their own beside the three.
    static void Load_PictureText();
    // Start-up's loading: TarnText, ScriptText, UIPrefabText, then PictureText.
    static void LoadTables();
};

}  // namespace text
