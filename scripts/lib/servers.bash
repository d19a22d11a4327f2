# Development servers started in the background for a script, and stopped with it.
# Source this file; `trap stop_servers EXIT` once the servers should end with the script.

server_pids=()

# Starts a server with its log in $1 and sets server_port once it listens; leaves it empty
# (and stops the server) when it does not come up within five seconds or exits first.
start_server() {
    local log="$1"
    shift
    server_port=""
    "$@" >"$log" 2>&1 &
    local pid=$!
    server_pids+=("$pid")
    for _ in $(seq 100); do
        server_port="$(sed -n 's#^listening on https://127\.0\.0\.1:\([0-9]*\)$#\1#p' "$log")"
        [ -n "$server_port" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
    kill -TERM "$pid" 2>/dev/null || true
}

# Stops every server started so far and waits for each to end.
stop_servers() {
    local pid
    for pid in "${server_pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    server_pids=()
}
