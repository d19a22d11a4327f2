#!/usr/bin/env bash
# The data transfer as a player does it, from outside: sprigloam-run on separate --writable
# folders (one device each) against one sprigloam-transfer and one sprigloam-content on
# loopback. Writes every screenshot and dump into OUT and prints one line per check.
#
#   tests/scenarios/transfer/outside-check.sh [BUILD_DIR] [OUT]
#
# BUILD_DIR defaults to build/dev; OUT to a new temporary folder. Exits 1 when a check fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
build="$(cd "${1:-$root/build/dev}" && pwd)"
out="${2:-$(mktemp -d /tmp/sprigloam-transfer-check.XXXXXX)}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
bin="$build/bin"
run="$bin/sprigloam-run"

source "$root/scripts/lib/servers.bash"
trap stop_servers EXIT

# start_server, or the end of the check when the server does not come up.
start_or_fail() {
    local log="$1"
    start_server "$@"
    if [ -z "$server_port" ]; then
        echo "outside-check: ${*:2} did not start (see $log)" >&2
        exit 1
    fi
}

service_data="$out/service"
start_or_fail "$out/transfer.log" "$bin/sprigloam-transfer" --port 0 --data "$service_data" \
    --dev-admin
transfer_port="$server_port"
start_or_fail "$out/content.log" "$bin/sprigloam-content" --port 0
content_port="$server_port"
urls=(--content-url "https://127.0.0.1:$content_port"
      --transfer-url "https://127.0.0.1:$transfer_port/app-dm")

failures=0
check() {  # check NAME PYTHON-EXPRESSION (over the JSON files loaded as j[NAME])
    local name="$1" expression="$2"
    if python3 - "$out" "$expression" <<'PY'; then
import glob, json, os, sys
out, expression = sys.argv[1], sys.argv[2]
j = {os.path.basename(p)[:-5]: json.load(open(p)) for p in glob.glob(os.path.join(out, "*.json"))}
def texts(node):
    found = [node["text"]] if "text" in node else []
    for child in node.get("children", []):
        found += texts(child)
    return found
def value(settings, key, default=None):
    return settings.get(key, {}).get("value", default)
sys.exit(0 if eval(expression) else 1)
PY
        echo "ok    $name"
    else
        echo "FAIL  $name"
        failures=$((failures + 1))
    fi
}

# Runs a script (from standard input) on a device folder.
play() {
    local device="$1" name="$2"
    mkdir -p "$out/$device"
    cat >"$out/$name.run"
    (cd "$out" && "$run" --writable "$out/$device" "${urls[@]}" "$out/$name.run") \
        >"$out/$name.log" 2>&1 || { echo "FAIL  $name.run (see $out/$name.log)"; failures=$((failures + 1)); }
}

# A device's first garden of the day: the login bonus is taken and closed first.
garden_to_settings='setting tutorial bool true
setting tutorial_house bool true
launch
# the garden asks for the server date once the intro has handed over
wait 2
net-idle
wait 2
tap-node @LoginBonusLayer/ResultLayout
wait 2
tap 320 1000
wait 0.5
expect-no-node @LoginBonusLayer
tap-node MenuButton
wait 0.5
tap-node showSettings
wait 0.5'

# The old device uploads from the settings' transfer button and is locked.
upload() {
    local device="$1" prefix="$2"
    play "$device" "$prefix-upload" <<RUN
setting Silver int 4321
$garden_to_settings
screenshot $prefix-settings.png
tap-node TransferButton
wait 0.3
screenshot $prefix-selection.png
tap-node UploadButton
wait 0.3
screenshot $prefix-confirm.png
tap-node @DataTransferConfirmLayer//onPositiveClick
frames 2
screenshot $prefix-uploading.png
wait 0.2
net-idle
wait 0.2
screenshot $prefix-uploaded.png
dump tree $prefix-uploaded.json
tap-node @DataTransferStartLayer//onPositiveClick
wait 1
screenshot $prefix-lock.png
dump tree $prefix-lock.json
dump settings $prefix-settings.json
RUN
}

# The new device types both codes into the restore form.
restore() {
    local device="$1" prefix="$2" id="$3" key="$4"
    play "$device" "$prefix-restore" <<RUN
$garden_to_settings
tap-node TransferButton
wait 0.3
tap-node DownloadButton
wait 0.3
text @DataTransferRestoreFormLayer//IdTextFieldBGSprite/TextField $id
text @DataTransferRestoreFormLayer//CodeTextFieldBGSprite/TextField $key
screenshot $prefix-form.png
dump tree $prefix-form.json
tap-node @DataTransferRestoreFormLayer//onPositiveClick
frames 2
screenshot $prefix-loading.png
net-idle
wait 0.3
net-idle
# the unpacked archive settles half a second before its commit sends the finish
wait 0.6
net-idle
wait 1.5
screenshot $prefix-restored.png
dump tree $prefix-restored.json
dump settings $prefix-settings.json
RUN
}

# The locked device asks to cancel.
cancel() {
    local device="$1" prefix="$2"
    play "$device" "$prefix-cancel" <<RUN
launch
# the garden asks for the server date once the intro has handed over
wait 2
net-idle
wait 1
tap-node CancelButton
wait 0.3
screenshot $prefix-cancel-confirm.png
tap-node @DataTransferCancelConfirmLayer//onPositiveClick
wait 0.2
net-idle
wait 0.5
screenshot $prefix-cancelled.png
dump tree $prefix-cancelled.json
dump settings $prefix-cancel-settings.json
RUN
}

codes_of() {  # the stored transfer code and auth code of a settings dump
    python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); print(s["transfer_id"]["value"], s["transfer_code"]["value"])' "$1"
}

# 1. A uploads, B restores, A's cancel is answered 8.
upload a a
read -r id key < <(codes_of "$out/a-settings.json")
check "A is locked with both codes in the lock text" \
    "any('$id' in t and '$key' in t for t in texts(j['a-lock']))"
restore b b "$id" "$key"
check "B holds A's silver and user id" \
    "value(j['b-settings'],'Silver') == value(j['a-settings'],'Silver') != 1000 and value(j['b-settings'],'user_id') == value(j['a-settings'],'user_id')"
check "B is not locked" "not value(j['b-settings'],'transfer_id','') and not value(j['b-settings'],'transfer_code','')"
check "B's garden says the transfer is complete" "'游戏数据移植完成。' in texts(j['b-restored'])"
cancel a a
check "A's cancel is answered 8 and A stays locked" \
    "any(t.startswith('无法取消数据移植。\n数据已移植到其他设备。') for t in texts(j['a-cancelled'])) and value(j['a-cancel-settings'],'transfer_id') == '$id'"

# 2. C uploads and cancels before anyone took it: free again, with text 60.
upload c c
cancel c c
check "C's cancel frees it with text 60" \
    "'已取消游戏数据移植。' in texts(j['c-cancelled']) and not value(j['c-cancel-settings'],'transfer_id','')"

# 3. D uploads; the archive in the service's store is replaced by a crafted file; E refuses it.
upload d d
read -r id key < <(codes_of "$out/d-settings.json")
find "$service_data" -name '*.zip' -newer "$out/c-cancel.run" -exec sh -c 'printf "{\"Silver\":99999}" > "$1"' _ {} \;
restore e e "$id" "$key"
check "E refuses the crafted archive with text 58" \
    "any(t.startswith('游戏数据导入失败。') for t in texts(j['e-restored'])) and value(j['e-settings'],'Silver') != 99999"

# 4. The instructions page of the data-transfer menu.
play f f-detail <<RUN
$garden_to_settings
tap-node TransferButton
wait 0.3
tap-node DetailButton
net-idle
wait 0.5
screenshot f-detail.png
RUN

echo "screenshots and dumps: $out"
[ "$failures" -eq 0 ]
