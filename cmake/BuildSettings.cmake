# Build settings compiled into the game (Classes/Config/BuildSettings.h), with development
# defaults. A release build passes its own values with -D.

set(SPRIG_TEXTURE_KEY0 "0x3a7c91e5" CACHE STRING "Texture key, part 0 (32-bit hex)")
set(SPRIG_TEXTURE_KEY1 "0xb04d26f8" CACHE STRING "Texture key, part 1 (32-bit hex)")
set(SPRIG_TEXTURE_KEY2 "0x5e19c3a2" CACHE STRING "Texture key, part 2 (32-bit hex)")
set(SPRIG_TEXTURE_KEY3 "0xd86f047b" CACHE STRING "Texture key, part 3 (32-bit hex)")

set(SPRIG_CONTENT_BASE_URL "https://127.0.0.1:8443" CACHE STRING
    "Static content server base address")
set(SPRIG_TRANSFER_BASE_URL "https://127.0.0.1:8444/app-dm" CACHE STRING
    "Data-transfer API base address (its path is /app-dm); empty for a build with no service, \
whose settings then offer no data transfer")
# Servers on this machine (the development servers) are always verified with the development
# authority the build writes as res/cacert.pem; this names the authorities for any other.
set(SPRIG_CA_BUNDLE "system" CACHE STRING
    "CA bundle for servers off this machine: system (the system's trust store), a file name \
among the game's resources, or an absolute path")
set(SPRIG_APP_SECRET "sprigloamDevSalt" CACHE STRING
    "Application secret shared with the transfer service (16 ASCII characters)")
set(SPRIG_TEXT_KEY "LoamTextKey#2016" CACHE STRING
    "Key of the news file cipher (16 ASCII characters)")
set(SPRIG_PRESENT_CODE "sprig037" CACHE STRING
    "Present code (8 lower-case letters and digits)")
set(SPRIG_STORE_LINK_IPHONE "https://s.example.com/sprig-ios" CACHE STRING
    "Short link to the game's iPhone store page (share text)")
set(SPRIG_STORE_LINK_ANDROID "https://s.example.com/sprig-android" CACHE STRING
    "Short link to the game's Android store page (share text)")
set(SPRIG_OTHER_APP_STORE_URL "https://apps.example.com/store/apps/details?id=dev.sprig.other"
    CACHE STRING "Store page of the maker's other app")
set(SPRIG_REVIEW_STORE_URL "https://apps.example.com/store/apps/details?id=dev.sprig.loam"
    CACHE STRING "Store page where the player writes a review")
set(SPRIG_OUTSIDE_PREFIX_ANDROID_STORE "https://apps.example.com/store/apps/" CACHE STRING
    "Address prefix of Android app store product pages (opened outside the web view)")
set(SPRIG_OUTSIDE_PREFIX_IOS_STORE "https://itunes.example.com/app/" CACHE STRING
    "Address prefix of iOS app store pages (opened outside the web view)")
set(SPRIG_OUTSIDE_PREFIX_SHORT_LINK "https://s.example.com/" CACHE STRING
    "Address prefix of the share texts' short-link service (opened outside the web view)")

foreach(part 0 1 2 3)
    string(LENGTH "${SPRIG_TEXTURE_KEY${part}}" _key_length)
    if(NOT SPRIG_TEXTURE_KEY${part} MATCHES "^0x[0-9a-fA-F]+$" OR _key_length GREATER 10)
        message(FATAL_ERROR "SPRIG_TEXTURE_KEY${part} must be a 32-bit hex value like 0x1234abcd")
    endif()
endforeach()

function(sprig_check_setting name regex what)
    if(NOT ${name} MATCHES "${regex}")
        message(FATAL_ERROR "${name} must be ${what}")
    endif()
endfunction()
sprig_check_setting(SPRIG_APP_SECRET "^[ -~]+$" "printable ASCII")
sprig_check_setting(SPRIG_TEXT_KEY "^[ -~]+$" "printable ASCII")
string(LENGTH "${SPRIG_APP_SECRET}" _secret_length)
string(LENGTH "${SPRIG_TEXT_KEY}" _text_key_length)
if(NOT _secret_length EQUAL 16 OR NOT _text_key_length EQUAL 16)
    message(FATAL_ERROR "SPRIG_APP_SECRET and SPRIG_TEXT_KEY must be 16 characters each")
endif()
sprig_check_setting(SPRIG_PRESENT_CODE "^[a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9]$"
    "8 lower-case letters or digits")
sprig_check_setting(SPRIG_TRANSFER_BASE_URL "^(https://.*/app-dm)?$"
    "empty or an https address ending in /app-dm")
sprig_check_setting(SPRIG_CONTENT_BASE_URL "^https://" "an https address")
sprig_check_setting(SPRIG_CA_BUNDLE "^[^ ]" "system, a resource file name or an absolute path")
if(IS_ABSOLUTE "${SPRIG_CA_BUNDLE}" AND NOT EXISTS "${SPRIG_CA_BUNDLE}")
    message(FATAL_ERROR "SPRIG_CA_BUNDLE: no file ${SPRIG_CA_BUNDLE}")
endif()

# The values go into C string literals: no quotes, backslashes or control characters.
foreach(name SPRIG_APP_SECRET SPRIG_TEXT_KEY SPRIG_CONTENT_BASE_URL SPRIG_TRANSFER_BASE_URL
             SPRIG_CA_BUNDLE SPRIG_STORE_LINK_IPHONE SPRIG_STORE_LINK_ANDROID SPRIG_OTHER_APP_STORE_URL
             SPRIG_REVIEW_STORE_URL SPRIG_OUTSIDE_PREFIX_ANDROID_STORE
             SPRIG_OUTSIDE_PREFIX_IOS_STORE SPRIG_OUTSIDE_PREFIX_SHORT_LINK)
    if(${name} MATCHES "[\"\\\\]" OR NOT ${name} MATCHES "^[ -~]*$")
        message(FATAL_ERROR "${name} may not hold quotes, backslashes or control characters")
    endif()
endforeach()

set(SPRIG_GENERATED_INCLUDE_DIR "${CMAKE_BINARY_DIR}/generated/include")
configure_file(${CMAKE_SOURCE_DIR}/Classes/Config/BuildSettings.h.in
               ${SPRIG_GENERATED_INCLUDE_DIR}/Config/BuildSettings.h @ONLY)
