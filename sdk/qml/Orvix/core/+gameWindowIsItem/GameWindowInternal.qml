import ".."

// The game window as a plain item, for hosts that embed the game into a window of their own.
GameWindowItem {
}
