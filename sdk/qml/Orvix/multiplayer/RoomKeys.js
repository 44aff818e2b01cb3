.pragma library

// The names of the room properties the lobby lists, so that random matchmaking can filter rooms
// by them. The filter columns keep the short names the lobby has always used.

// The room's ranking: the average ranking of its connected players.
var ranking = "C0"
// 1 while the room has a free slot for a random player, else 0.
var hasFreeSlots = "C1"
// Whether random players may join at all.
var anonymousPlayers = "anonymousPlayers"
// What every room lists in the lobby, before the project's own filter properties.
var listed = [anonymousPlayers, ranking, hasFreeSlots]

// The lobby all rooms are made in, and its kind (filtered with SQL-like conditions).
var lobbyName = "LOBBY"
var lobbyType = "sql"
