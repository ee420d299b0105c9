#pragma once
// The businessman's room: the trader who loves gold and swaps his tools for the pirate's chest,
// and the wooden stool that the companion can carry off.
namespace wag::rooms {

struct SF_CuartoNegociosTasks {
    static void InitTasks();
    static void InitNegociosDialogs();
};

}  // namespace wag::rooms
