// The processors this process may run on: what the batch's workers and the search's threads share.
#pragma once

int ProcesseursAlloues();
