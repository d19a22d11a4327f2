/*
 * Holds the English texts in one constant table and serves them by id. Localization::getText comes
 * here when the language in force is English, which includes any stored code without a language of
 * its own. The lookup goes through the shared lookUp helper, which does the range and null checks,
 * so the table itself is plain data. Callers get their own std::string and never a pointer into
 * the table.
 */
#include "Config/BuildSettings.h"
#include "kz/LocalizationSupport.h"

namespace {

// An entry's position is its id; the numbers in comments are only a reading aid. A new text
// therefore goes at the end, together with a higher TEXT_ID_MAX, since an insertion would shift
// every later id. Neighbouring literals join into one text, so a lost comma merges two entries,
// moves the rest down by one and leaves a null at the end, without a compile error. The link
// macros in text 21 must expand to string literals for the same joining. Figures are written out
// by hand: the 30 days stand in both 40 and 56.
const localization::TextTable TEXTS_EN = {
    /* 0 */ "Silver Fish",
    /* 1 */ "Golden Fish",
    /* 2 */ "Failed to take photo.",
    /* 3 */ "Save this picture?",
    /* 4 */ "Save this picture locally?",
    /* 5 */ "Saved picture to your album.",
    /* 6 */ "Saved picture to the local device.",
    /* 7 */ "?????",
    /* 8 */ "Success!",
    /* 9 */ "The soil in the\nplot is dry...\ngive it some water!",
    /* 10 */ "Your cats are growing!",
    /* 11 */ "About 1 hour",
    /* 12 */ "About 1 minute",
    /* 13 */ "It seems that in-app purchases are not supported yet.",
    /* 14 */ "Item update failed.",
    /* 15 */ "A seed you planted is growing!",
    /* 16 */ "The soil in the field is dried up!",
    /* 17 */ "Don’t forget to check on the fields.",
    /* 18 */ "Now, don’t be a stranger.",
    /* 19 */ "The cats are lonely!",
    /* 20 */ "The cats are waiting for you!",
    /* 21 */
    "This is a mysterious “cat field” where cats sprout from the soil. URL( "
    "iPhone: " SPRIG_STORE_LINK_IPHONE " Android: " SPRIG_STORE_LINK_ANDROID " ) #sprigloam",
    /* 22 */ "Your support motivates us!\nPlease review our app!",
    /* 23 */
    "Your support motivates us!\nPlease review our app!\n\nYou’ll get 100 golden\n"
    "fish in return.",
    /* 24 */ "A kitten has been born!",
    /* 25 */ "What’s that?",
    /* 26 */ "The cat",
    /* 27 */ "seem strange...",
    /* 28 */ "Purchased",
    /* 29 */ "K",
    /* 30 */ "M",
    /* 31 */ "Code",
    /* 32 */ "Enter your code here!",
    /* 33 */ "That code is wrong!",
    /* 34 */ "You’ve already Got that!",
    /* 35 */ "Transfer data",
    /* 36 */ "Data transfer process",
    /* 37 */ "Saving game\ndata to server",
    /* 38 */ "Transfer saved game\ndata from server",
    /* 39 */ "Please read the instructions below carefully before transferring your data.",
    /* 40 */
    "1. You will be unable to play the game while your data is being transferred.\n"
    "2. Data is stored on the server for 30 days. After 30 days, it is automatically "
    "deleted, so you should transfer your data within that time.\n"
    "3. You will need the transfer code and auth code displayed after you save data on "
    "the server. You will be unable to transfer your data if you do not have the "
    "transfer code and auth code.\n"
    "4. Note that we are not responsible for your inability to transfer your game data "
    "due to user error or technical problems. We make no warranty as to the "
    "completeness of game data.",
    /* 41 */ "Begin data transfer process?",
    /* 42 */ "Unable to export game data.\nAn error occurred.\nRestart your device and try again.",
    /* 43 */ "Failed to save game data.\nAn error occurred.\nPlease wait and try again.",
    /* 44 */
    "Transferring your data cannot be canceled.\nAn error occurred.\n"
    "Please wait and try again.",
    /* 45 */
    "Transferring your data cannot be canceled.\nTransferred data to other device.\n"
    "To play on this device, delete the app and download it again from the store.",
    /* 46 */ "Uploading game data...",
    /* 47 */ "Cancel",
    /* 48 */
    "Delete data saved on the server and cancel the transfer process?\n"
    "After canceling, you can continue playing on this device.",
    /* 49 */ "Please enter your transfer code.",
    /* 50 */ "Please enter your auth code.",
    /* 51 */ "Please enter your transfer code and auth code.",
    /* 52 */ "Failed to connect to server.\nPlease check your network settings and try again. ",
    /* 53 */ "Server error.\nPlease wait and try again.",
    /* 54 */ "Transfer code or auth code incorrect.\nPlease check and try again.",
    /* 55 */ "Server access under heavy load.\nPlease wait and try again.",
    /* 56 */
    "Data expiration (30 days) has passed.\n"
    "Please start the data transfer process over again.",
    /* 57 */ "Data format incorrect.\nPlease wait and try again.",
    /* 58 */
    "Failed to import game data.\n"
    "Please check your transfer code and auth code and try again.",
    /* 59 */ "Game data transfer complete.",
    /* 60 */ "Canceled game data transfer process.",
    /* 61 */ "Transfer Code",
    /* 62 */ "Auth Code",
    /* 63 */ "Note: All data currently saved in the application\nwill be overwritten.",
    /* 64 */ "Rarity:",
    /* 65 */ "Personality",
    /* 66 */ "Growth",
    /* 67 */ "Harvest amount",
    /* 68 */ "The number of the best friends",
    /* 69 */ "Select your favorite seed",
    /* 70 */ "Select food for the friend",
    /* 71 */ "Seeds are running out!\nBuy seeds in the shop please.",
    /* 72 */ "Foods are running out!\nBuy foods in the shop please.",
    /* 73 */ "Field",
    /* 74 */ "Room",
    /* 75 */ "Sound",
    /* 76 */ "Notification",
    /* 77 */ "Language",
    /* 78 */ "Watch a short video\nto get free Gold Fish!",
    /* 79 */ "When the progress bar is full,\nyou can get the background.",
    /* 80 */ "Change to this background?",
};

}  // namespace

// Ids 0 to 80 index the table directly, and the bounds are checked before the access: 80 gives
// "Change to this background?", while 81 or -1 gives an empty string. A null entry would also come
// back empty, so a caller cannot tell a missing text from a wrong id. Texts are returned with
// their line breaks as stored, and none of them is a printf pattern.
std::string Localization::getTextEn(int id) {
    return localization::lookUp(TEXTS_EN, id);
}
