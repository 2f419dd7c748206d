#!/bin/sh
# telban-window.sh TELBAN [ARGUMENT...]: started by the window tests under xvfb-run in their
# working folder. Sources before.sh, starts TELBAN with the arguments (SIGINT at its default, as
# in a terminal: a shell ignores it for a program started in the background), waits for its
# window, writes the window's geometry to "result", sources actions.sh ($win the window, $pid
# telban) and waits up to 10 s for telban to end; its exit status joins "result".
telban=$1
shift
. ./before.sh
env --default-signal=INT "$telban" "$@" >telban.out 2>telban.err &
pid=$!
win=""
for i in $(seq 100); do
  win=$(xdotool search --name '^TELBAN$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  sleep 0.1
done
if [ -z "$win" ]; then echo status=nowindow >result; kill -9 $pid; exit 0; fi
sleep 0.5
xdotool getwindowgeometry --shell "$win" >result
. ./actions.sh
for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then kill -9 $pid; echo status=hangs >>result; exit 0; fi
wait $pid
echo status=$? >>result
